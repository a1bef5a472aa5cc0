#pragma once

namespace entry {

// Wall-clock milliseconds (seconds * 1000 + microseconds / 1000) kept to the low 30 bits: it
// wraps to 0 every 2^30 ms, about 12.4 days. Only differences of nearby readings mean anything.
int realTime();

// The low 30 bits of a millisecond count, as realTime() keeps them.
constexpr int lowBits30(long long milliseconds) {
  return static_cast<int>(milliseconds & ((1LL << 30) - 1));
}

// Sleeps the calling thread; a negative time does not sleep.
void sleepfor(int ms);

}  // namespace entry
