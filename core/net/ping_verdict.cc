/*
 * Decides from times and reports whether the link is fine, and when to connect, probe or give up.
 * update runs the schedule and the timeouts, while onReply judges round trips; both pass a bad
 * result to becomeSlow, which needs two in a row to turn the verdict. One timestamp, sendTime_,
 * marks the last probe, the start of a connection attempt or the last reset, depending on the
 * link's state.
 */
#include "core/net/ping_verdict.h"

#include <algorithm>
#include <cmath>

PingVerdict::PingVerdict(double now) : sendTime_(now) {}

void PingVerdict::setTiming(double interval, double connectTimeout) {
  if (std::isfinite(interval) && interval > 0) interval_ = interval;
  if (std::isfinite(connectTimeout) && connectTimeout > 0) connectTimeout_ = connectTimeout;
}

void PingVerdict::setProbeLength(int length) {
  probeLength_ = std::max(length, 1);
}

void PingVerdict::start(double now) {
  stop(now);
  fine_ = true;
  running_ = true;
}

void PingVerdict::stop(double now) {
  running_ = false;
  reset(now, true);
}

PingVerdict::Actions PingVerdict::update(double dt, double now, bool mainConnected) {
  Actions actions;
  // Compared with the last reported value, so a verdict that flips and flips back between two
  // updates is never announced. It comes before the running check, so a change is still reported
  // after a stop.
  if (fine_ != reported_) {
    reported_ = fine_;
    actions.notify = true;
    actions.fine = fine_;
  }
  if (!running_ || !mainConnected) return actions;

  elapsed_ += dt;
  double sinceProbe = now - sendTime_;
  // At the default 5 s, a probe is due every 5 s, or every 2.5 s once forgiveness is used up.
  if (elapsed_ >= (forgiving_ ? interval_ : interval_ / 2)) {
    elapsed_ = 0;
    if (link_ == Link::Connected && !waiting_) {
      sendTime_ = now;
      waiting_ = true;
      actions.sendProbe = true;
      sinceProbe = 0;
    }
  }

  if (link_ != Link::Idle) {
    if (waiting_ && link_ == Link::Connected) {
      if (sinceProbe > interval_ || (!forgiving_ && sinceProbe > interval_ / 2)) becomeSlow();
    } else if (link_ == Link::Connecting && sinceProbe > connectTimeout_) {
      reset(now, true);
      actions.stopLink = true;
    }
  } else if (sinceProbe > interval_) {
    // From here sendTime_ measures the connection attempt against connectTimeout_.
    sendTime_ = now;
    link_ = Link::Connecting;
    actions.startLink = true;
  }
  return actions;
}

void PingVerdict::onPacket() {
  if (!running_ || link_ != Link::Connected) return;
  becomeFine();
  elapsed_ = 0;
}

bool PingVerdict::onConnected(double now) {
  if (link_ == Link::Idle) return false;
  link_ = Link::Connected;
  fine_ = true;
  reset(now, false);
  return true;
}

bool PingVerdict::onFailed(double now) {
  if (link_ == Link::Idle) return false;
  fine_ = false;
  // The connection has already closed itself; the next update opens another after an interval.
  reset(now, true);
  return true;
}

int PingVerdict::onReply(double now, int length) {
  if (length < probeLength_) return 0;
  if (!waiting_) return length;
  waiting_ = false;
  double rtt = now - sendTime_;
  // With the starting average of 2 s, a reply after 4 s or more ends the wait but changes neither
  // samples nor verdict.
  if (rtt >= average_ + kDiscardMargin) return length;

  samples_[nextSlot_] = std::max(rtt, kMinSample);
  nextSlot_ = (nextSlot_ + 1) % kSlots;
  double sum = 0;
  int count = 0;
  for (double sample : samples_) {
    if (sample > 0) {
      sum += sample;
      ++count;
    }
  }
  average_ = sum / count;
  // The mean already includes this sample. After a first reply of 0.1 s, stored as 1, a reply of 2
  // s gives a mean of 1.5 and a limit of 1.8, so it is slow.
  if (rtt > kSlowFactor * average_) {
    becomeSlow();
  } else {
    becomeFine();
  }
  return length;
}

void PingVerdict::becomeFine() {
  fine_ = true;
  forgiving_ = true;
  waiting_ = false;
}

void PingVerdict::becomeSlow() {
  waiting_ = false;
  if (forgiving_) {
    forgiving_ = false;
  } else {
    fine_ = false;
  }
}

// Leaves fine_ and running_ alone; callers set those themselves.
void PingVerdict::reset(double now, bool closing) {
  samples_.fill(0);
  nextSlot_ = 0;
  sendTime_ = now;
  elapsed_ = 0;
  waiting_ = false;
  average_ = kStartAverage;
  forgiving_ = true;
  if (closing) link_ = Link::Idle;
}
