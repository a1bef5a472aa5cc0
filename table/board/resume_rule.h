#pragma once

#include "core/data/clock.h"

namespace board_rule {

// A table left in the background for longer than this drops the connection on return.
inline constexpr int kAwayLimitMs = 10000;

// Whether the time from pausedAt to now (both entry::realTime readings, which wrap every 2^30
// ms) is over the limit. Exactly the limit keeps the connection. The difference is taken modulo
// 2^30, so a wrap in between neither hides a long absence nor invents one.
constexpr bool awayTooLong(int pausedAtMs, int nowMs) {
  constexpr long long kWrap = 1LL << 30;
  long long away = (static_cast<long long>(nowMs) - pausedAtMs) % kWrap;
  if (away < 0) away += kWrap;
  return away > kAwayLimitMs;
}

}  // namespace board_rule
