#include "screens/session/reconnect_backoff.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sessions of `length` seconds one after the other, each logged in at once when the wait before
// it is over: the wait after each drop.
std::vector<double> waitsAfter(ReconnectBackoff& backoff, const std::vector<double>& lengths) {
  std::vector<double> waits;
  double now = 100;
  for (double length : lengths) {
    backoff.loggedIn(now);
    now += length;
    waits.push_back(backoff.dropped(now));
    now += waits.back();
  }
  return waits;
}

TEST(ReconnectBackoff, ShortSessionsInARowWaitLongerUpToTheCap) {
  ReconnectBackoff backoff([] { return 0.5; });  // the middle of the spread: the plain schedule
  EXPECT_EQ(waitsAfter(backoff, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 9.9}),
            (std::vector<double>{0, 2, 4, 8, 16, 16, 16}));
  EXPECT_EQ(backoff.shortSessions(), 7);
  // A session that lasts starts again, with no wait for itself and none for the next drop.
  EXPECT_EQ(waitsAfter(backoff, {10, 0.1, 0.1, 0.1}), (std::vector<double>{0, 0, 2, 4}));
  // So does a login the user starts.
  backoff.reset();
  EXPECT_EQ(waitsAfter(backoff, {0.1, 0.1}), (std::vector<double>{0, 2}));
}

TEST(ReconnectBackoff, TheJitterSpreadsEachWaitByAQuarterEitherWay) {
  const struct {
    double jitter;
    double second;  // the wait after the second short session
    double cap;     // and once capped
  } cases[] = {
      {0.0, 1.5, 12},
      {0.25, 1.75, 14},
      {0.75, 2.25, 18},
      {0.999, 2.499, 19.992},
      // A source out of its range is held to it.
      {-3, 1.5, 12},
      {7, 2.5, 20},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.jitter);
    ReconnectBackoff backoff([&] { return item.jitter; });
    const std::vector<double> waits = waitsAfter(backoff, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(waits[0], 0);
    EXPECT_DOUBLE_EQ(waits[1], item.second);
    EXPECT_DOUBLE_EQ(waits[5], item.cap);
  }
}

TEST(ReconnectBackoff, ADropWithoutALoginWaitsNothing) {
  ReconnectBackoff backoff([] { return 0.5; });
  EXPECT_EQ(backoff.dropped(5), 0);
  EXPECT_EQ(backoff.shortSessions(), 0);
  // The default source stays in its range.
  ReconnectBackoff random;
  for (int i = 0; i < 50; ++i) {
    const std::vector<double> waits = waitsAfter(random, {1, 1});
    EXPECT_GE(waits[1], 1.5);
    EXPECT_LE(waits[1], 2.5);
    random.reset();
  }
}

}  // namespace
