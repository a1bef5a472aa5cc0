#pragma once

#include <functional>

// How long a reconnection waits before its attempt. A server that takes the login and then
// drops the connection at once would otherwise have the client connect and log in again a few
// times a second for as long as it runs. A session that ends within kShortSessionSeconds of its
// login counts as short; the first short one in a row reconnects at once, as any drop does, the
// second waits kFirstDelaySeconds and every further one twice as long as the one before, up to
// kMaxDelaySeconds. Each wait is spread by a quarter either way with the jitter source, so that
// clients dropped together do not come back together. A session that lasts, or a login the user
// starts, begins the count again. The longest wait with its spread stays well inside the 30 s
// waiting layer that a reconnection shows, so the layer's time-out still ends the reconnection
// as it always does. A plain model: times come from the caller.
class ReconnectBackoff {
 public:
  // Uniform in [0, 1).
  using Jitter = std::function<double()>;

  static constexpr double kShortSessionSeconds = 10;
  static constexpr double kFirstDelaySeconds = 2;
  static constexpr double kMaxDelaySeconds = 16;
  static constexpr double kSpread = 0.25;

  // Null: a random source of its own.
  explicit ReconnectBackoff(Jitter jitter = nullptr);

  // A login was taken at `now` (seconds).
  void loggedIn(double now);
  // The session logged in last ended at `now`: the seconds to wait before reconnecting.
  double dropped(double now);
  // Forgets the short sessions so far.
  void reset();

  int shortSessions() const { return shortSessions_; }

 private:
  Jitter jitter_;
  double loginAt_ = 0;
  bool loggedIn_ = false;
  int shortSessions_ = 0;
};
