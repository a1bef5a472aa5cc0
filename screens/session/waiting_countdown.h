#pragma once

class SuperManager;

// The waiting layer's clock: shown for a number of seconds, it hides by itself when they have
// run out and then clears the request queue (the manager's clearQueue(true), which stops the
// connection and queues 100002). Stepped by the screen's per-frame update.
class WaitingCountdown {
 public:
  explicit WaitingCountdown(SuperManager& manager) : manager_(manager) {}

  // Shows for `seconds` from now (a later show replaces the time left).
  void show(float seconds);
  void hide() { remaining_ = 0; }
  bool isShowing() const { return remaining_ > 0; }
  float remaining() const { return remaining_; }
  // True in the frame the time ran out.
  bool update(float dt);

 private:
  SuperManager& manager_;
  float remaining_ = 0;
};
