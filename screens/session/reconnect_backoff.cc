/*
 * Counts short sessions in a row and turns the count into a wait; loggedIn() must precede
 * dropped() for a session to count.
 */
#include "screens/session/reconnect_backoff.h"

#include <algorithm>
#include <memory>
#include <random>
#include <utility>

ReconnectBackoff::ReconnectBackoff(Jitter jitter) : jitter_(std::move(jitter)) {
  if (!jitter_) {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    jitter_ = [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
  }
}

void ReconnectBackoff::loggedIn(double now) {
  loginAt_ = now;
  loggedIn_ = true;
}

double ReconnectBackoff::dropped(double now) {
  // A drop with no login since the last one also clears the count.
  const bool lasted = !loggedIn_ || now - loginAt_ >= kShortSessionSeconds;
  loggedIn_ = false;
  if (lasted) {
    shortSessions_ = 0;
    return 0;
  }
  ++shortSessions_;
  if (shortSessions_ < 2) return 0;
  double delay = kFirstDelaySeconds;
  // Counts 2, 3, 4 and 5 give 2, 4, 8 and 16 s; the spread then makes 16 into 12 to 20.
  for (int i = 2; i < shortSessions_ && delay < kMaxDelaySeconds; ++i) delay *= 2;
  delay = std::min(delay, kMaxDelaySeconds);
  const double jitter = std::clamp(jitter_(), 0.0, 1.0);
  return delay * (1 - kSpread + 2 * kSpread * jitter);
}

void ReconnectBackoff::reset() {
  shortSessions_ = 0;
  loggedIn_ = false;
}
