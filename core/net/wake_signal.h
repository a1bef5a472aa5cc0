#pragma once

// A one-way flag that a waiting thread can poll together with a socket: once raised it stays
// raised. Raised when a session is retired, so a receive thread waiting out the connect delay
// or a connect wakes at once.
class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  // Any thread.
  void raise();
  // The descriptor that turns readable once raised; -1 when none could be made (waits then
  // only time out).
  int fd() const { return fd_; }
  // Waits up to `milliseconds` (0: just looks); true when raised.
  bool wait(int milliseconds) const;

 private:
  int fd_;
};
