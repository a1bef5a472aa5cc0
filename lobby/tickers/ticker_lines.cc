/*
 * Turns lobby data into the lines and colour of a ticker and renders them on request. Fixed lines
 * keep their text; the countdown line stores none, and textAt works it out from the end time and
 * the caller's clock. Both clock readings must be local seconds of the day.
 */
#include "lobby/tickers/ticker_lines.h"

#include <algorithm>

#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/json/obj.h"
#include "lobby/tickers/seconds_of_day.h"

namespace tickers {
namespace {

// Longer than any tour; keeps now + remain far from overflow.
constexpr long long kMaxRemaining = 400LL * kSecondsPerDay;

}  // namespace

std::string countdownText(long long remaining) {
  remaining = std::clamp(remaining, 0LL, kMaxRemaining);
  const long long hours = remaining / 3600;
  const long long minutes = remaining % 3600 / 60;
  // 3725 seconds give 1 hour 2 minutes, 125 give 2 minutes, and anything under 60 gives the ending
  // text.
  if (hours > 0) return formatString(kHoursLeftText, hours, minutes);
  if (minutes > 0) return formatString(kMinutesLeftText, minutes);
  return entry::getString(kEndingText);
}

void TickerLines::clear() {
  lines_.clear();
  index_ = 0;
}

void TickerLines::push(const std::string& text) {
  if (text.empty() || lines_.size() >= kMaxLines) return;
  lines_.push_back({text, false});
}

void TickerLines::pushCountdown(long long remaining, int now) {
  if (lines_.size() >= kMaxLines) return;
  loadedAt_ = now;
  // Clamped before the addition, so a huge value from the server cannot overflow the sum.
  end_ = now + std::clamp(remaining, -kMaxRemaining, kMaxRemaining);
  lines_.push_back({std::string(), true});
}

std::string TickerLines::textAt(size_t i, int now) const {
  if (i >= lines_.size()) return std::string();
  const Line& line = lines_[i];
  if (!line.countdown) return line.text;
  // The clock went back past the start: midnight has passed since.
  long long at = now < loadedAt_ ? now + static_cast<long long>(kSecondsPerDay) : now;
  // Set at 86000 with 1000 left, end_ is 87000; at 100 after midnight, at is 86500 and 500 seconds
  // remain.
  return countdownText(end_ - at);
}

size_t TickerLines::advance() {
  index_ = lines_.empty() || index_ + 1 >= lines_.size() ? 0 : index_ + 1;
  return index_;
}

bool TickerLines::load(const Obj* data, int now) {
  if (!data || data->getType() != Obj::ObjType::Map) return false;
  // Cleared after the type check, so data that is not a map leaves the old lines in place.
  clear();
  const int status = data->getInt("status", 0);
  if (status == 1) {
    push(data->getString("title", ""));
    push(data->getString("predominate", ""));
    const long long remain = data->getInt64("remain", 0);
    // Plain mode, or a remain of 0, closes the list with a fixed text instead; a negative remain
    // still makes a countdown, shown as ending.
    if (countdown_ && remain != 0) {
      pushCountdown(remain, now);
    } else {
      push(entry::getString(kNoCountdownText));
    }
    setColour(countdown_ ? kTourRunningColour : kEventRunningColour);
  } else if (status == 0) {
    push(entry::getString(kStatusZeroText));
    setColour(kIdleColour);
  } else {
    push(entry::getString(kOtherStatusText));
    setColour(kOtherStatusColour);
  }
  start();
  return true;
}

}  // namespace tickers
