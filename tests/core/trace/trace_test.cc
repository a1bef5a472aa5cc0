#include "core/trace/trace.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/utf.h"

namespace {

TEST(Trace, LinesGoToTheInstalledSinkOnly) {
  trace::emit("lost", "nobody listens");
  std::vector<std::string> lines;
  trace::setSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_TRUE(trace::enabled());
  trace::emit("packet", "in 34");
  trace::emit("toast",
              "two\nlines\r\tand\x7f"
              "more");
  trace::setSink(nullptr);
  EXPECT_FALSE(trace::enabled());
  trace::emit("packet", "after");
  EXPECT_EQ(lines, (std::vector<std::string>{"packet in 34", "toast two lines  and more"}));
}

// One traced line of `text`.
std::string traced(const std::string& text) {
  std::vector<std::string> lines;
  trace::setSink([&](const std::string& line) { lines.push_back(line); });
  trace::emit("t", text);
  trace::setSink(nullptr);
  return lines.size() == 1 ? lines[0].substr(2) : "(lines: " + std::to_string(lines.size()) + ")";
}

// Valid UTF-8 without a C0 control, DEL or C1 control.
bool safeForATerminal(const std::string& line) {
  size_t pos = 0;
  while (pos < line.size()) {
    char32_t point = 0;
    size_t length = text::decodeUtf8(line, pos, point);
    if (length == 0 || point < 0x20 || (point >= 0x7f && point <= 0x9f)) return false;
    pos += length;
  }
  return true;
}

TEST(Trace, InvalidUtf8AndC1ControlsBecomeVisibleEscapes) {
  struct Case {
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"Ti\xe1\xba\xbfn l\xc3\xaan \xf0\x9f\x83\x8f",
       "Ti\xe1\xba\xbfn l\xc3\xaan \xf0\x9f\x83\x8f"},
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},                       // U+00A0, the first after C1, stays
      {"\xc2\x80\xc2\x85\xc2\x9f", "\\u0080\\u0085\\u009f"},  // C1 controls, NEL among them
      {"\x9b[2J", "\\x9b[2J"},                                // a lone 8-bit CSI byte
      {"\x1b[2J\x1b]0;title\x07", " [2J ]0;title "},          // C0 controls stay spaces
      {"a\x80z", "a\\x80z"},                                  // stray continuation byte
      {"cut \xc3", "cut \\xc3"},                              // sequence cut at the end
      {"\xe1\xba-", "\\xe1\\xba-"},                           // sequence cut by an ASCII byte
      {"\xc0\xaf", "\\xc0\\xaf"},                             // overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                    // surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},           // beyond U+10FFFF
      {"\xff\xfe", "\\xff\\xfe"},
      {"back\\slash", "back\\slash"},
  };
  for (const Case& c : cases) {
    const std::string line = traced(c.text);
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_TRUE(safeForATerminal(line)) << line;
  }
  // Any bytes at all give one safe line.
  std::mt19937 random(7);
  for (int n = 0; n < 2000; ++n) {
    std::string bytes(random() % 16, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    const std::string line = traced(bytes);
    EXPECT_TRUE(safeForATerminal(line)) << line;
  }
}

}  // namespace
