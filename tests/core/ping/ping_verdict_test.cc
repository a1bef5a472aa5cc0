#include "core/net/ping_verdict.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Link = PingVerdict::Link;

// Frames of 1/8 s keep every sum of times exact; the intervals (5 s, 2.5 s) are whole frames.
constexpr double kDt = 0.125;
// A round trip that never comes back.
constexpr double kNoReply = -1;

// Drives the rules as the monitor does: frames of kDt on a clock of its own, a log of what the
// rules asked for in each frame ("fine", "slow", "close", "open", "probe") and everything the
// listener heard.
class Monitor {
 public:
  Monitor() : verdict(now) {}

  void frame() {
    now += kDt;
    PingVerdict::Actions actions = verdict.update(kDt, now, mainConnected);
    if (actions.notify) {
      log.push_back(actions.fine ? "fine" : "slow");
      heard.push_back(log.back());
    }
    if (actions.stopLink) log.push_back("close");
    if (actions.startLink) log.push_back("open");
    if (actions.sendProbe) {
      log.push_back("probe");
      probeTime = now;
    }
  }
  void run(double seconds) {
    for (double end = now + seconds; now < end;) frame();
  }
  // Frames until the log's last line is `line`; false after `seconds`.
  bool runUntil(const std::string& line, double seconds) {
    log.clear();
    for (double end = now + seconds; now < end;) {
      frame();
      if (!log.empty() && log.back() == line) return true;
    }
    return false;
  }
  // start(), then the frames until the probe connection is asked for, and its report.
  void startConnected() {
    verdict.start(now);
    ASSERT_TRUE(runUntil("open", 6));
    ASSERT_TRUE(verdict.onConnected(now));
    log.clear();
  }
  // Waits for the next probe, then answers it after `rtt` (kNoReply: frames until the rules
  // give up on it).
  void roundTrip(double rtt) {
    EXPECT_TRUE(runUntil("probe", 6)) << "no probe";
    if (rtt == kNoReply) {
      while (verdict.isWaiting() && now < probeTime + 6) frame();
    } else {
      // The reply lands between two frames.
      while (now + kDt <= probeTime + rtt) frame();
      EXPECT_EQ(verdict.onReply(probeTime + rtt, 1), 1);
    }
  }

  double now = 100;
  double probeTime = 0;
  bool mainConnected = true;
  PingVerdict verdict;
  std::vector<std::string> log;
  std::vector<std::string> heard;
};

struct Sequence {
  const char* name;
  std::vector<double> trips;       // seconds, or kNoReply
  std::vector<bool> fine;          // the verdict after each round trip
  std::vector<std::string> heard;  // the listener's calls over the whole run
  double average;                  // the mean of the samples at the end
  bool forgiving;
};

TEST(PingVerdict, RoundTripSequences) {
  const std::vector<Sequence> cases = {
      {"fast replies count as 1 s",
       {0.3, 0.3, 0.3, 0.3, 0.3, 0.3},
       {true, true, true, true, true, true},
       {},
       1.0,
       true},
      {"one slow reply is forgiven",
       {1, 1, 1, 1, 1.5},
       {true, true, true, true, true},
       {},
       1.1,
       false},
      {"a second slow reply turns slow",
       {1, 1, 1, 1, 1.5, 1.5},
       {true, true, true, true, true, false},
       {"slow"},
       1.2,
       false},
      {"a fast reply recovers",
       {1, 1, 1, 1, 1.5, 1.5, 1},
       {true, true, true, true, true, false, true},
       {"slow", "fine"},
       1.2,
       true},
      {"a fine reply restores forgiveness",
       {1, 1, 1, 1, 1.5, 1, 1.5},
       {true, true, true, true, true, true, true},
       {},
       1.2,
       false},
      {"a reply 2 s above the mean is discarded",
       {1, 1, 1, 1, 3.5},
       {true, true, true, true, true},
       {},
       1.0,
       true},
      {"the first mean is 2 s: 4 s is discarded", {4, 1}, {true, true}, {}, 1.0, true},
      {"no reply: forgiven, then slow", {kNoReply, kNoReply}, {true, false}, {"slow"}, 2.0, false},
      {"no reply, then a reply recovers",
       {kNoReply, kNoReply, 1},
       {true, false, true},
       {"slow", "fine"},
       1.0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Monitor m;
    m.startConnected();
    for (size_t i = 0; i < c.trips.size(); ++i) {
      m.roundTrip(c.trips[i]);
      EXPECT_EQ(m.verdict.isFine(), c.fine[i]) << "after round trip " << i;
    }
    m.frame();  // a change is heard in the frame after it
    EXPECT_EQ(m.heard, c.heard);
    EXPECT_DOUBLE_EQ(m.verdict.average(), c.average);
    EXPECT_EQ(m.verdict.isForgiving(), c.forgiving);
  }
}

TEST(PingVerdict, SamplesFillAFiveSlotRing) {
  Monitor m;
  m.startConnected();
  for (double rtt : {1.0, 1.25, 1.5, 1.75, 1.0, 1.125}) m.roundTrip(rtt);
  // The sixth sample overwrites the first slot.
  EXPECT_EQ(m.verdict.samples(), (std::array<double, 5>{1.125, 1.25, 1.5, 1.75, 1.0}));
  EXPECT_DOUBLE_EQ(m.verdict.average(), 6.625 / 5);
}

TEST(PingVerdict, ProbeTimes) {
  Monitor m;
  m.verdict.start(m.now);
  double started = m.now;
  ASSERT_TRUE(m.runUntil("open", 6));
  EXPECT_GT(m.now - started, 5.0);  // the probe connection opens after one interval
  m.verdict.onConnected(m.now);
  double connected = m.now;
  ASSERT_TRUE(m.runUntil("probe", 6));
  EXPECT_DOUBLE_EQ(m.now - connected, 5.0);
  double first = m.now;

  // An unanswered probe is slow once more than the interval has passed.
  while (m.verdict.isWaiting()) m.frame();
  EXPECT_DOUBLE_EQ(m.now - first, 5.0 + kDt);
  EXPECT_FALSE(m.verdict.isForgiving());

  // With forgiveness used up, probes go every half interval and the limit is halved.
  ASSERT_TRUE(m.runUntil("probe", 6));
  double second = m.now;
  EXPECT_DOUBLE_EQ(second - first, 7.5);
  while (m.verdict.isWaiting()) m.frame();
  EXPECT_DOUBLE_EQ(m.now - second, 2.5 + kDt);
  EXPECT_FALSE(m.verdict.isFine());
  ASSERT_TRUE(m.runUntil("probe", 6));
  EXPECT_DOUBLE_EQ(m.now - second, 5.0);
}

TEST(PingVerdict, SlowReplyBringsTheNextProbeForward) {
  Monitor m;
  m.startConnected();
  for (int i = 0; i < 4; ++i) m.roundTrip(1);
  m.roundTrip(1.5);
  double slow = m.probeTime;
  ASSERT_TRUE(m.runUntil("probe", 6));
  EXPECT_DOUBLE_EQ(m.probeTime - slow, 2.5);
}

TEST(PingVerdict, GamePacketsStandInForProbes) {
  Monitor m;
  m.startConnected();
  m.log.clear();
  for (int second = 0; second < 60; ++second) {
    m.run(1);
    m.verdict.onPacket();
  }
  EXPECT_TRUE(m.log.empty());
  EXPECT_TRUE(m.verdict.isFine());

  // A packet also ends an unanswered probe as fine and gives forgiveness back.
  m.roundTrip(kNoReply);
  ASSERT_FALSE(m.verdict.isForgiving());
  ASSERT_TRUE(m.runUntil("probe", 6));
  m.verdict.onPacket();
  EXPECT_FALSE(m.verdict.isWaiting());
  EXPECT_TRUE(m.verdict.isForgiving());
  EXPECT_EQ(m.verdict.onReply(m.now, 1), 1);  // the late reply changes nothing
  EXPECT_EQ(m.verdict.samples()[0], 0);
}

TEST(PingVerdict, GamePacketsNeedARunningConnectedMonitor) {
  Monitor m;
  m.verdict.onPacket();  // not running
  m.verdict.start(m.now);
  ASSERT_TRUE(m.runUntil("open", 6));
  m.verdict.onPacket();  // still connecting: the elapsed time goes on
  m.verdict.onConnected(m.now);
  m.run(4);
  m.verdict.onPacket();
  EXPECT_FALSE(m.runUntil("probe", 4.5));
  EXPECT_TRUE(m.runUntil("probe", 1));
}

TEST(PingVerdict, NothingRunsWithoutTheMainConnection) {
  Monitor m;
  m.mainConnected = false;
  m.verdict.start(m.now);
  m.run(30);
  EXPECT_TRUE(m.log.empty());
  EXPECT_EQ(m.verdict.link(), Link::Idle);

  // A change is still heard.
  m.mainConnected = true;
  ASSERT_TRUE(m.runUntil("open", 6));
  m.verdict.onFailed(m.now);
  m.mainConnected = false;
  m.log.clear();
  m.frame();
  EXPECT_EQ(m.log, std::vector<std::string>{"slow"});
}

TEST(PingVerdict, AFailedProbeConnectionIsSlowAtOnceAndRetriedAfterAnInterval) {
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "lost after connecting" : "connect failed");
    Monitor m;
    m.startConnected();
    if (!connected) {
      // Start over: a connection that never came up.
      m.verdict.start(m.now);
      ASSERT_TRUE(m.runUntil("open", 6));
    } else {
      m.roundTrip(1);
    }
    ASSERT_TRUE(m.verdict.onFailed(m.now));
    EXPECT_FALSE(m.verdict.isFine());
    EXPECT_EQ(m.verdict.link(), Link::Idle);
    double failed = m.now;
    m.log.clear();
    m.frame();
    EXPECT_EQ(m.log, std::vector<std::string>{"slow"});
    ASSERT_TRUE(m.runUntil("open", 6));
    EXPECT_GT(m.now - failed, 5.0);
    EXPECT_LE(m.now - failed, 5.0 + kDt);

    // Connecting again makes the verdict fine with fresh samples.
    m.verdict.onConnected(m.now);
    EXPECT_TRUE(m.verdict.isFine());
    EXPECT_DOUBLE_EQ(m.verdict.average(), 2.0);
    m.log.clear();
    m.frame();
    EXPECT_EQ(m.log, std::vector<std::string>{"fine"});
  }
}

TEST(PingVerdict, AConnectionAttemptPastItsTimeoutIsClosedAndRetried) {
  Monitor m;
  m.verdict.setTiming(5, 15);
  m.verdict.start(m.now);
  ASSERT_TRUE(m.runUntil("open", 6));
  double opened = m.now;
  ASSERT_TRUE(m.runUntil("close", 16));
  EXPECT_DOUBLE_EQ(m.now - opened, 15.0 + kDt);
  EXPECT_EQ(m.verdict.link(), Link::Idle);
  EXPECT_TRUE(m.verdict.isFine());  // a slow connect alone says nothing of the link
  ASSERT_TRUE(m.runUntil("open", 6));
  EXPECT_DOUBLE_EQ(m.now - opened, 15.0 + kDt + 5.0 + kDt);
}

TEST(PingVerdict, StopClosesAndDropsLateReports) {
  Monitor m;
  m.startConnected();
  ASSERT_TRUE(m.runUntil("probe", 6));
  m.verdict.stop(m.now);
  EXPECT_FALSE(m.verdict.isRunning());
  EXPECT_FALSE(m.verdict.isWaiting());
  EXPECT_EQ(m.verdict.link(), Link::Idle);

  // The closed connection's reply and reports change nothing.
  EXPECT_EQ(m.verdict.onReply(m.now + 1, 1), 1);
  EXPECT_FALSE(m.verdict.onConnected(m.now));
  EXPECT_FALSE(m.verdict.onFailed(m.now));
  EXPECT_TRUE(m.verdict.isFine());
  EXPECT_EQ(m.verdict.samples()[0], 0);
  m.log.clear();
  m.run(30);
  EXPECT_TRUE(m.log.empty());
}

TEST(PingVerdict, StartIsFineAtOnceAndTheListenerHearsIt) {
  Monitor m;
  m.startConnected();
  m.verdict.onFailed(m.now);
  m.frame();
  ASSERT_EQ(m.heard, std::vector<std::string>{"slow"});
  m.verdict.stop(m.now);
  EXPECT_FALSE(m.verdict.isFine());  // stop keeps the last verdict
  m.verdict.start(m.now);
  EXPECT_TRUE(m.verdict.isFine());
  m.log.clear();
  m.frame();
  EXPECT_EQ(m.log, std::vector<std::string>{"fine"});
}

TEST(PingVerdict, PartialAndUnexpectedReplies) {
  Monitor m;
  m.verdict.setProbeLength(3);
  m.startConnected();
  EXPECT_EQ(m.verdict.onReply(m.now, 5), 5);  // no probe out: consumed, nothing changes
  EXPECT_EQ(m.verdict.samples()[0], 0);
  ASSERT_TRUE(m.runUntil("probe", 6));
  EXPECT_EQ(m.verdict.onReply(m.now + 1, 2), 0);  // shorter than the probe: wait for more
  EXPECT_TRUE(m.verdict.isWaiting());
  EXPECT_EQ(m.verdict.onReply(m.now + 1, 3), 3);
  EXPECT_FALSE(m.verdict.isWaiting());
  EXPECT_EQ(m.verdict.samples()[0], 1.0);
}

TEST(PingVerdict, ConfigurationKeepsSaneValues) {
  PingVerdict verdict;
  EXPECT_EQ(verdict.interval(), 5.0);
  EXPECT_EQ(verdict.connectTimeout(), 15.0);
  verdict.setTiming(2, 8);
  EXPECT_EQ(verdict.interval(), 2.0);
  EXPECT_EQ(verdict.connectTimeout(), 8.0);
  for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    verdict.setTiming(bad, bad);
    EXPECT_EQ(verdict.interval(), 2.0);
    EXPECT_EQ(verdict.connectTimeout(), 8.0);
  }
  verdict.setProbeLength(0);
  EXPECT_EQ(verdict.probeLength(), 1);
  verdict.setProbeLength(-4);
  EXPECT_EQ(verdict.probeLength(), 1);
  EXPECT_EQ(verdict.onReply(0, 0), 0);
}

}  // namespace
