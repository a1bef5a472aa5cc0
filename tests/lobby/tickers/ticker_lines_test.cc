// The tickers' lines as values: what the lobby data makes of them, the countdown's text over
// time (midnight included), and bad data kept in bounds.
#include "lobby/tickers/ticker_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lobby/tickers/ticker_test_env.h"

namespace {

using tickertest::parsed;

// Renders the whole list at one moment, since a countdown line has no fixed text and depends on
// the time passed in.
std::vector<std::string> texts(const tickers::TickerLines& lines, int now) {
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) out.push_back(lines.textAt(i, now));
  return out;
}

class TickerLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { tickertest::useTickerLanguage(env_); }
  test::ManagerEnv env_;
};

TEST_F(TickerLinesTest, LobbyDataGivesTheLinesAndColourOfItsStatus) {
  struct Case {
    const char* json;
    bool countdown;
    std::vector<std::string> lines;
    uint32_t colour;
  };
  // 3725 s is 1 h 2 min 5 s, and the odd seconds are dropped. With nothing remaining, or with
  // countdown off, the last line is "running" instead. An empty or missing text adds no line, and
  // a missing status counts as 0, which gives "closed" and ignores the title.
  const Case cases[] = {
      {R"({"status":1,"title":"Arena","predominate":"Top 10","remain":3725})",
       true,
       {"Arena", "Top 10", "1h 2m"},
       tickers::kTourRunningColour},
      {R"({"status":1,"title":"Arena","predominate":"Top 10","remain":0})",
       true,
       {"Arena", "Top 10", "running"},
       tickers::kTourRunningColour},
      {R"({"status":1,"title":"Week","predominate":"","remain":3725})",
       false,
       {"Week", "running"},
       tickers::kEventRunningColour},
      {R"({"status":1})", true, {"running"}, tickers::kTourRunningColour},
      {R"({"status":0,"title":"Arena"})", true, {"closed"}, tickers::kIdleColour},
      {R"({"title":"Arena"})", false, {"closed"}, tickers::kIdleColour},
      {R"({"status":2,"title":"Arena"})", false, {"over"}, tickers::kOtherStatusColour},
      {R"({"status":-7})", true, {"over"}, tickers::kOtherStatusColour},
  };
  for (const Case& c : cases) {
    tickers::TickerLines lines(c.countdown);
    // This line has to be gone after load(), which replaces the list and does not add to it.
    lines.push("old line");
    lines.advance();
    engine::Ref<Obj> data = parsed(c.json);
    ASSERT_TRUE(lines.load(data.get(), 1000)) << c.json;
    EXPECT_EQ(texts(lines, 1000), c.lines) << c.json;
    EXPECT_EQ(lines.colour(), c.colour) << c.json;
    EXPECT_EQ(lines.index(), 0u) << c.json;
  }
}

TEST_F(TickerLinesTest, CountdownReadsTheTimeLeftWhenAskedAndSurvivesMidnight) {
  struct Case {
    int loadedAt;
    long long remain;
    int now;
    const char* text;
  };
  // Loaded at 1000 with 3725 s left, the end is at 4725. At 1125 there are 3600 s left, "1h 0m";
  // one second later 3599 s read "59m"; at 4665 a full minute remains, and at 4666 the 59 s left
  // read "ending". For the end past midnight, 600 - 100 leaves 500 s at time 100, hence "8m".
  const Case cases[] = {
      {1000, 3725, 1000, "1h 2m"},
      {1000, 3725, 1125, "1h 0m"},
      {1000, 3725, 1126, "59m"},
      {1000, 3725, 4665, "1m"},
      {1000, 3725, 4666, "ending"},
      {1000, 3725, 9000, "ending"},  // the end has passed: never negative
      {86000, 1000, 86000, "16m"},
      {86000, 1000, 100, "8m"},  // 86000 + 1000 is 600 s past midnight
      {86000, 1000, 700, "ending"},
      {1000, -50, 1000, "ending"},
      {1000, 90000, 1000, "25h 0m"},
  };
  for (const Case& c : cases) {
    tickers::TickerLines lines(true);
    lines.pushCountdown(c.remain, c.loadedAt);
    EXPECT_EQ(lines.textAt(0, c.now), c.text) << c.loadedAt << " + " << c.remain << " at " << c.now;
  }
}

TEST_F(TickerLinesTest, MalformedDataStaysBounded) {
  tickers::TickerLines lines(true);
  lines.push("kept");
  // Input that is not a map is refused as a whole, and the lines already held stay as they were.
  for (const char* text : {"[1,2]", "\"tour\"", "7", "null", "not json"}) {
    engine::Ref<Obj> data = parsed(text);
    EXPECT_FALSE(lines.load(data.get(), 1000)) << text;
    EXPECT_EQ(texts(lines, 1000), std::vector<std::string>{"kept"}) << text;
  }
  EXPECT_FALSE(lines.load(nullptr, 1000));

  // These numbers lie outside the integer range or at its upper edge, where adding the load time
  // of 86399 would overflow a signed 64-bit value. Wrongly typed fields are mixed in. No exact
  // text is expected, only that there are lines and that none is blank on either side of midnight.
  const char* odd[] = {
      R"({"status":1,"title":5,"predominate":["x"],"remain":1e300})",
      R"({"status":1,"title":"A","remain":-1e300})",
      R"({"status":"1","remain":"3600"})",
      R"({"status":1e300,"remain":9223372036854775807})",
  };
  for (const char* text : odd) {
    engine::Ref<Obj> data = parsed(text);
    ASSERT_TRUE(lines.load(data.get(), 86399)) << text;
    ASSERT_FALSE(lines.empty()) << text;
    for (int now : {0, 86399}) {
      for (size_t i = 0; i < lines.size(); ++i) EXPECT_FALSE(lines.textAt(i, now).empty()) << text;
    }
  }
}

TEST_F(TickerLinesTest, PushSkipsEmptyTextsAndAdvanceWraps) {
  tickers::TickerLines lines(false);
  // Advancing an empty list is allowed and stays at 0.
  EXPECT_EQ(lines.advance(), 0u);
  lines.push("");
  EXPECT_TRUE(lines.empty());
  lines.push("a");
  lines.push("b");
  lines.push("c");
  std::vector<size_t> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(lines.advance());
  // The list starts on index 0, so the first advance gives 1, and the step after the last index
  // returns to 0.
  EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 0, 1}));
  // An index past the end reads as an empty text.
  EXPECT_EQ(lines.textAt(3, 0), "");
  for (int i = 0; i < 100; ++i) lines.push("more");
  EXPECT_EQ(lines.size(), tickers::TickerLines::kMaxLines);
}

}  // namespace
