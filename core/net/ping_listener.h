#pragma once

// Told by the latency monitor when the link turns fine or slow.
class PingListener {
 public:
  virtual void onPingChanged(bool fine) = 0;

 protected:
  ~PingListener() = default;
};
