#include "table/turns/clock_time.h"

#include <charconv>

namespace turns {

namespace {

constexpr int kXocDia = 12;

std::optional<long long> number(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ClockTime> parseClockTime(std::string_view text) {
  size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::optional<long long> remaining = number(text.substr(0, slash));
  std::optional<long long> total = number(text.substr(slash + 1));
  if (!remaining || !total) return std::nullopt;
  long long totalSeconds = *total / 1000;
  // A clock of days is no turn; the bound keeps every later sum inside an int.
  constexpr long long kLongest = 24 * 3600;
  if (totalSeconds <= 0 || totalSeconds > kLongest) return std::nullopt;
  long long left = *remaining / 1000;
  if (left < 0) left = 0;
  if (left > totalSeconds) left = totalSeconds;
  return ClockTime{static_cast<int>(left), static_cast<int>(totalSeconds)};
}

std::optional<ClockPlan> planClock(std::string_view privateTime, std::string_view commonTime,
                                   int game) {
  bool onPlayer = !privateTime.empty();
  std::optional<ClockTime> time = parseClockTime(onPlayer ? privateTime : commonTime);
  if (!time) return std::nullopt;
  ClockPlan plan;
  plan.onPlayer = onPlayer;
  plan.mode = onPlayer ? 1 : (game == kXocDia ? 2 : 0);
  plan.time = *time;
  return plan;
}

}  // namespace turns
