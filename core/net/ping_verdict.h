#pragma once

#include <array>

// The latency monitor's rules, apart from sockets, threads and the clock: every call is given
// the time now (seconds on a monotonic clock) and returns what the caller must do to the probe
// connection and the listener, so the caller can do it after letting go of its lock. The
// probe connection's state is tracked here from what was asked of it and what it reported, so
// no rule ever has to ask the connection.
//
// Rules: a probe goes out every interval while the probe connection is up, the main connection
// is connected and nothing else proves the link (onPacket); its round trip is kept (at least
// 1 s) in a ring of five samples. A round trip above 1.2 times the mean of the samples, or no
// reply within the interval, is slow; one slow result is forgiven, and while forgiveness is
// used up the interval and the reply limit are halved. A round trip of 2 s or more above the
// mean is discarded. Not thread-safe: the caller serialises every call.
class PingVerdict {
 public:
  static constexpr int kSlots = 5;
  static constexpr double kStartAverage = 2.0;
  static constexpr double kMinSample = 1.0;
  // A round trip this far above the mean says nothing about the link and is dropped.
  static constexpr double kDiscardMargin = 2.0;
  static constexpr double kSlowFactor = 1.2;
  static constexpr double kDefaultInterval = 5.0;
  static constexpr double kDefaultConnectTimeout = 15.0;

  enum class Link { Idle, Connecting, Connected };

  // What one update asks for, in this order.
  struct Actions {
    bool notify = false;  // tell the listener `fine`
    bool fine = true;
    bool stopLink = false;
    bool startLink = false;
    bool sendProbe = false;
  };

  explicit PingVerdict(double now = 0);

  // Non-finite or non-positive times keep the previous value.
  void setTiming(double interval, double connectTimeout);
  double interval() const { return interval_; }
  double connectTimeout() const { return connectTimeout_; }
  // Bytes a reply must reach before it counts; at least 1.
  void setProbeLength(int length);
  int probeLength() const { return probeLength_; }

  // Monitoring on with a fine verdict; the probe connection is closed (the caller stops it).
  void start(double now);
  // Monitoring off, everything reset; the probe connection is closed (the caller stops it).
  void stop(double now);
  Actions update(double dt, double now, bool mainConnected);
  // A packet arrived on the main connection: proof that the link is fine.
  void onPacket();

  // The probe connection's reports. False when no connection of ours is open or opening, so a
  // late report of one already closed is dropped. A failed connection has closed itself.
  bool onConnected(double now);
  bool onFailed(double now);
  // Bytes received on the probe connection; returns how many are consumed (0: wait for more).
  int onReply(double now, int length);

  bool isFine() const { return fine_; }
  bool isRunning() const { return running_; }
  bool isWaiting() const { return waiting_; }
  bool isForgiving() const { return forgiving_; }
  Link link() const { return link_; }
  double average() const { return average_; }
  // The ring of round trips; 0 marks an empty slot.
  const std::array<double, kSlots>& samples() const { return samples_; }

 private:
  void becomeFine();
  void becomeSlow();
  void reset(double now, bool closing);

  double interval_ = kDefaultInterval;
  double connectTimeout_ = kDefaultConnectTimeout;
  int probeLength_ = 1;
  double sendTime_;
  double elapsed_ = 0;
  bool waiting_ = false;
  std::array<double, kSlots> samples_{};
  int nextSlot_ = 0;
  double average_ = kStartAverage;
  bool fine_ = true;
  bool reported_ = true;
  bool forgiving_ = true;
  bool running_ = false;
  Link link_ = Link::Idle;
};
