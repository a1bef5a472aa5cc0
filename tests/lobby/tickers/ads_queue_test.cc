// The message bar's order of texts: who shows when, how often a text runs, and when it hides.
#include "lobby/tickers/ads_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Step = tickers::AdsQueue::Step;

// Plays the bar: each next() result written down as "show <text> <action>", "hide" or "busy".
class Bar {
 public:
  void add(const std::string& text, int action) {
    if (queue.add(text, action)) next();
  }
  void finish() {
    if (queue.finish()) next();
  }
  void next() {
    tickers::AdsQueue::Result result = queue.next();
    if (result.step == Step::kShow) {
      log.push_back("show " + result.item.text + " " + std::to_string(result.item.action));
    } else if (result.step == Step::kHide) {
      log.push_back("hide");
    } else {
      log.push_back("busy");
    }
  }
  tickers::AdsQueue queue;
  std::vector<std::string> log;
};

TEST(AdsQueue, TwoTextsRunOnceAndTwiceThenTheBarHides) {
  Bar bar;
  bar.next();  // a new bar starts hidden
  bar.add("first", 3);
  bar.add("second", -1);
  EXPECT_EQ(bar.log, (std::vector<std::string>{"hide", "show first 3", "busy"}));
  bar.log.clear();
  bar.finish();  // the first has scrolled out once: the second follows
  EXPECT_EQ(bar.log, std::vector<std::string>{"show second -1"});
  bar.finish();  // nothing waits: the second runs once more
  EXPECT_TRUE(bar.queue.isBusy());
  EXPECT_EQ(bar.log.size(), 1u);
  bar.finish();
  EXPECT_EQ(bar.log.back(), "hide");
  EXPECT_FALSE(bar.queue.isBusy());
  // The bar wakes again for the next text.
  bar.add("third", 0);
  EXPECT_EQ(bar.log.back(), "show third 0");
}

TEST(AdsQueue, EmptyTextsAreIgnoredAndAFloodIsBounded) {
  Bar bar;
  bar.add("", 1);
  EXPECT_TRUE(bar.log.empty());
  bar.add("shown", 1);
  for (int i = 0; i < 1000; ++i) bar.add("flood " + std::to_string(i), i);
  EXPECT_EQ(bar.queue.waiting(), tickers::AdsQueue::kMaxWaiting);
  bar.log.clear();
  bar.finish();
  // The oldest waiting texts gave way; the newest are kept in order.
  const int first = 1000 - static_cast<int>(tickers::AdsQueue::kMaxWaiting);
  EXPECT_EQ(bar.log.back(), "show flood " + std::to_string(first) + " " + std::to_string(first));
}

}  // namespace
