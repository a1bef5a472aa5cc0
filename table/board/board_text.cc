/*
 * Reads two kinds of server text into plain values: a list of command names into ids, and a
 * three-part result into labels. Neither reader keeps any state, so they can be called in any
 * order.
 */
#include "table/board/board_text.h"

#include <algorithm>

#include "core/text/text_fields.h"

namespace board_text {
namespace {

// The fields between separators; every separator makes a field, so "a//b" has an empty one.
std::vector<std::string_view> fields(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::vector<int> parseExpected(std::string_view doneby, const CommandId& idOf) {
  std::vector<int> ids;
  if (doneby.empty() || !idOf) return ids;
  for (std::string_view name : fields(doneby, '|')) {
    // The cap counts kept ids only, so blanks, unknown names and repeats take up no room. If idOf
    // gives 5 for A and 7 for B, "A||B|A" yields 5, 7.
    if (ids.size() == kMaxExpected) break;
    if (name.empty()) continue;
    int id = idOf(name);
    if (id == 0 || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
    ids.push_back(id);
  }
  return ids;
}

std::optional<std::array<std::string, 3>> parseMauBinhResult(std::string_view text) {
  std::vector<std::string> parts = splitString(text, '-');
  if (parts.size() != 3) return std::nullopt;
  std::array<std::string, 3> labels;
  for (size_t i = 0; i < 3; ++i) {
    std::vector<std::string> record = splitString(parts[i], ':');
    if (record.size() > 1) labels[i] = record[1];
  }
  return labels;
}

}  // namespace board_text
