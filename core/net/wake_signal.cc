/*
 * Keeps the flag as the counter of an eventfd, which raise increments and wait polls without
 * reading it.
 */
#include "core/net/wake_signal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

WakeSignal::WakeSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal() {
  if (fd_ >= 0) ::close(fd_);
}

void WakeSignal::raise() {
  if (fd_ < 0) return;
  std::uint64_t one = 1;
  // Never read back, so the descriptor stays readable; a full counter is raised already.
  [[maybe_unused]] ssize_t written = ::write(fd_, &one, sizeof one);
}

bool WakeSignal::wait(int milliseconds) const {
  using Clock = std::chrono::steady_clock;
  // Fixed once, so a poll interrupted by a signal goes on with the time left, not the whole span.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd entry{fd_, POLLIN, 0};
    // A negative timeout would make poll block forever, so an overrun becomes 0.
    int ready = ::poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}
