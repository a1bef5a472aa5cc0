/*
 * Provides the wall-clock reading, multiplied out in 64 bits before it is masked, and a thread
 * sleep.
 */
#include "core/data/clock.h"

#include <sys/time.h>

#include <chrono>
#include <thread>

namespace entry {

int realTime() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return lowBits30(static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000);
}

void sleepfor(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace entry
