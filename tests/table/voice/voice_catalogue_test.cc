/*
 * Tests of loading the voice catalogue from JSON and of the time rules for spoken lines. The text
 * nests voice, category and a list of lines, each with a path and a duration in milliseconds. A
 * bad member is dropped on its own and its neighbours stay, while text that is not one whole
 * object is refused and leaves the earlier content in place.
 */
#include "table/voice/voice_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/trace/trace.h"
#include "table/voice/voice_rules.h"

namespace {

// The paths of a category ("-" for a category the catalogue does not have).
std::string paths(const VoiceCatalogue& catalogue, const char* voice, const char* category) {
  // find gives null for an unknown category but an empty list for one without usable lines, so "-"
  // and "" are different results.
  const std::vector<VoiceInfo>* lines = catalogue.find(voice, category);
  if (!lines) return "-";
  std::string out;
  for (const VoiceInfo& line : *lines) out += (out.empty() ? "" : " ") + line.path;
  return out;
}

TEST(VoiceCatalogueTest, MembersOfTheWrongKindAreSkippedWithATraceLine) {
  // A line needs a non-empty path and a whole duration from 0 to 60000: 60000 is kept, while
  // 60001, -1, 1.5 and the string "10" are dropped.
  struct Case {
    const char* text;
    const char* nam;  // paths of Nam/Thang
    const char* nu;   // paths of Nu/Thang
  } cases[] = {
      {R"({"Nam":{"Thang":[{"name":"a","path":"a.ogg","duration":1500}]}})", "a.ogg", "-"},
      {R"({"Nam":{"Thang":[{"path":"a.ogg","duration":0}]}})", "a.ogg", "-"},  // no name: kept
      {R"({"Nam":[1],"Nu":{"Thang":[{"path":"b.ogg","duration":1}]}})", "-", "b.ogg"},
      {R"({"Nam":{"Thang":{"path":"a.ogg"}},"Nu":{"Thang":[]}})", "-", ""},
      {R"({"Nam":{"Thang":[7,"x",null,{"path":"a.ogg","duration":10}]}})", "a.ogg", "-"},
      {R"({"Nam":{"Thang":[{"path":5,"duration":10},{"path":"","duration":10}]}})", "", "-"},
      {R"({"Nam":{"Thang":[{"path":"a.ogg"},{"path":"b.ogg","duration":"10"}]}})", "", "-"},
      {R"({"Nam":{"Thang":[{"path":"a.ogg","duration":-1},{"path":"b.ogg","duration":1.5}]}})", "",
       "-"},
      {R"({"Nam":{"Thang":[{"path":"a.ogg","duration":60001},{"path":"b.ogg","duration":60000}]}})",
       "b.ogg", "-"},
      {R"({"Nam":{"Thang":[{"path":"a.ogg","duration":1e300}]}})", "", "-"},
      // A later member of the same key replaces the earlier one.
      {R"({"Nam":{"Thang":[{"path":"a.ogg","duration":1}],"Thang":[{"path":"b.ogg","duration":1}]}})",
       "b.ogg", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VoiceCatalogue catalogue;
    // Loading succeeds even when every member is skipped; it is enough that the text is an object.
    EXPECT_TRUE(catalogue.load(c.text));
    EXPECT_EQ(paths(catalogue, "Nam", "Thang"), c.nam);
    EXPECT_EQ(paths(catalogue, "Nu", "Thang"), c.nu);
  }

  std::vector<std::string> lines;
  trace::setSink([&](const std::string& line) { lines.push_back(line); });
  VoiceCatalogue catalogue;
  // The trace line names the place as voice, category and index in the list; a negative duration
  // is reported like a missing one.
  catalogue.load(R"({"Nam":{"Thang":[{"path":"a.ogg","duration":-5}]}})");
  // The sink refers to the local list, so it is removed before the list goes out of scope.
  trace::setSink(nullptr);
  EXPECT_EQ(lines, std::vector<std::string>{"voice skipped Nam/Thang/0: no duration"});
}

TEST(VoiceCatalogueTest, TextThatIsNotAnObjectChangesNothing) {
  VoiceCatalogue catalogue;
  ASSERT_TRUE(catalogue.load(R"({"Nu":{"Thua":[{"path":"t.ogg","duration":5}]}})"));
  // The last text is a complete object followed by a stray byte, which must be refused too.
  for (const char* text : {"", "not json", "[1,2]", "\"Nam\"", R"({"Nam":{)", "{\"a\":1}\x01"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(catalogue.load(text), false);
    EXPECT_EQ(paths(catalogue, "Nu", "Thua"), "t.ogg");
  }
}

TEST(VoiceRulesTest, TimesAreSecondsWithFractions) {
  // Duration in seconds plus 4 of silence: 1500 ms gives 1.5 + 4 = 5.5, which whole-number
  // division would cut to 5.
  EXPECT_DOUBLE_EQ(voice::busySeconds(1500), 5.5);
  EXPECT_DOUBLE_EQ(voice::busySeconds(2000), 6.0);
  EXPECT_DOUBLE_EQ(voice::busySeconds(0), 4.0);
  struct Ring {
    // One ring for each 750 ms begun: 750 gives 1, 751 gives 2, and 60000 / 750 gives 80. Zero and
    // negative durations give none.
    int duration, rings;
  } rings[] = {{0, 0}, {-100, 0}, {1, 1}, {750, 1}, {751, 2}, {2000, 3}, {2500, 4}, {60000, 80}};
  for (const Ring& r : rings) EXPECT_EQ(voice::ringCount(r.duration), r.rings) << r.duration;
}

TEST(VoiceRulesTest, ThePickTakesTheClockInSixtyFourBits) {
  const double inf = std::numeric_limits<double>::infinity();
  // The index is the clock in whole milliseconds modulo the count, so 1000.0015 s counts as
  // 1000001. Negative, infinite, NaN and too large times fall back to 0, and so does a count of 0,
  // which could not be divided by.
  struct Case {
    double now;
    size_t count, index;
  } cases[] = {
      {1000.0, 3, 1000000 % 3},
      {1000.0015, 7, 1000001 % 7},
      // 25 days: the milliseconds no longer fit an int.
      {2160000.0, 7, static_cast<size_t>(2160000000LL % 7)},
      {1e9, 11, static_cast<size_t>(1000000000000LL % 11)},
      {-1.0, 3, 0},
      {inf, 3, 0},
      {std::numeric_limits<double>::quiet_NaN(), 3, 0},
      {1e30, 3, 0},
      {1000.0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(voice::pickIndex(c.now, c.count), c.index) << c.now;
}

}  // namespace
