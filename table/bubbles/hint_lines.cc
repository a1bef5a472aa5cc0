/*
 * Keeps a short list of timed lines, pruned only when a new one arrives.
 */
#include "table/bubbles/hint_lines.h"

bool HintLines::append(double now, const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = lines_.size(); i-- > 0;) {
    // With a delay of 2, lines older than 1 second go. Walking backwards keeps the indexes still
    // to be checked valid.
    if (now - lines_[i].time > delay_ * 0.5 || i >= kKeptEarlier) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  lines_.insert(lines_.begin(), Line{now, text});
  return true;
}

std::string HintLines::text() const {
  std::string joined;
  for (const Line& line : lines_) {
    if (!joined.empty()) joined += '\n';
    joined += line.text;
  }
  return joined;
}
