#include "engine/scene/text_metrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine::text;

// The wrapping as first written: it measured each candidate line and the rest of a cut word again
// for every line (quadratic in a word's length). wrapLines must give its lines for every input.
std::vector<std::string> quadraticWrap(std::string_view text, float fontSize, float maxWidth) {
  auto fits = [](float width, float max) { return width <= max * (1 + 1e-5f) + 1e-4f; };
  auto wrapParagraph = [&](std::string_view paragraph, std::vector<std::string>& lines) {
    std::string line;
    size_t i = 0;
    bool any = false;
    while (i < paragraph.size()) {
      size_t spacesStart = i;
      while (i < paragraph.size() && paragraph[i] == ' ') ++i;
      std::string_view spaces = paragraph.substr(spacesStart, i - spacesStart);
      size_t wordStart = i;
      while (i < paragraph.size() && paragraph[i] != ' ') ++i;
      std::string_view word = paragraph.substr(wordStart, i - wordStart);
      if (word.empty()) {
        std::string candidate = line + std::string(spaces);
        if (fits(measureWidth(candidate, fontSize), maxWidth)) line = candidate;
        break;
      }
      std::string candidate =
          (any ? line + std::string(spaces) : std::string(spaces)) + std::string(word);
      if (fits(measureWidth(candidate, fontSize), maxWidth)) {
        line = candidate;
        any = true;
        continue;
      }
      if (any) lines.push_back(line);
      line.clear();
      any = false;
      while (!fits(measureWidth(word, fontSize), maxWidth)) {
        size_t fit = static_cast<size_t>(maxWidth / (kAdvancePerCodePoint * fontSize) + 1e-4f);
        size_t bytes = prefixBytes(word, std::max<size_t>(fit, 1));
        lines.emplace_back(word.substr(0, bytes));
        word.remove_prefix(bytes);
      }
      if (!word.empty()) {
        line = std::string(word);
        any = true;
      }
    }
    if (any || lines.empty() || !line.empty()) lines.push_back(line);
  };
  // Each paragraph between '\n's wrapped on its own.
  std::vector<std::string> lines;
  for (size_t start = 0; !text.empty() && start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    std::vector<std::string> wrapped = {std::string(paragraph)};
    if (maxWidth > 0 && fontSize > 0) {
      wrapped.clear();
      wrapParagraph(paragraph, wrapped);
    }
    lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    start = end + 1;
  }
  return lines;
}

TEST(TextMetrics, CountsCodePointsAndEachInvalidByteAsOne) {
  struct Case {
    std::string text;
    size_t points;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"Ti\xe1\xba\xbfn l\xc3\xaan", 8},  // "Tiến lên"
      {"\xf0\x9f\x83\x8f", 1},            // a four-byte code point
      {"\x80\x80", 2},                    // stray continuation bytes
      {"\xc3", 1},                        // cut-off sequence
      {"\xe1\xba", 2},                    // cut-off three-byte sequence: two lone bytes
      {"\xc0\xaf", 2},                    // overlong lead
      {"\xed\xa0\x80", 3},                // surrogate: three lone bytes
      {"\xf5\x80\x80\x80", 4},            // beyond U+10FFFF
      {"a\xffz", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(countCodePoints(c.text), c.points) << c.text;
    EXPECT_EQ(decodeUtf8(c.text).size(), c.points) << c.text;
  }
  EXPECT_EQ(decodeUtf8("\xc3\xaa\xff"), (std::vector<uint32_t>{0xEA, 0xFFFD}));
  EXPECT_EQ(prefixBytes("\xc3\xaa"
                        "bc",
                        2),
            3u);
  EXPECT_EQ(prefixBytes("ab", 5), 2u);
}

TEST(TextMetrics, WidthAndLineHeightFollowTheFontSize) {
  EXPECT_FLOAT_EQ(measureWidth("abcd", 10), 4 * 0.6f * 10);
  EXPECT_FLOAT_EQ(measureWidth("l\xc3\xaan", 20), 3 * 0.6f * 20);
  EXPECT_FLOAT_EQ(lineHeight(20), 24);
  engine::Size block = measureBlock("ab\nabcd", 10, 0);
  EXPECT_FLOAT_EQ(block.width, 24);
  EXPECT_FLOAT_EQ(block.height, 24);
}

TEST(TextMetrics, GreedyWrapAtSpacesCutsLongWords) {
  // Font size 10: 6 units a code point, so a width of 60 holds 10 code points.
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 60, {}},
      {"short", 60, {"short"}},
      {"the quick brown fox", 60, {"the quick", "brown fox"}},
      {"exactly ten", 60, {"exactly", "ten"}},
      {"abcdefghij", 60, {"abcdefghij"}},  // exactly fits
      {"abcdefghijklmnopqrstuvw", 60, {"abcdefghij", "klmnopqrst", "uvw"}},
      {"a  b", 60, {"a  b"}},                               // inner spaces kept
      {"aaaaaaaa bbbbbbbb", 60, {"aaaaaaaa", "bbbbbbbb"}},  // spaces at a break dropped
      {"one\n\ntwo", 60, {"one", "", "two"}},
      {"no wrap without a width", 0, {"no wrap without a width"}},
      {"abc", 1, {"a", "b", "c"}},  // narrower than one code point
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapLines(c.text, 10, c.width), c.lines) << c.text;
  }
}

TEST(TextMetrics, WrapGivesTheLinesOfTheFirstWrittenWrapForEveryInput) {
  // Texts built from pieces that meet every branch: runs of spaces, newlines, multi-byte code
  // points, stray and cut-off bytes; widths around one and ten code points, below one glyph,
  // none, unbounded and not a number; font sizes that do not divide the widths evenly.
  const std::string pieces[] = {"a",
                                "bc",
                                "defghij",
                                " ",
                                "  ",
                                "\n",
                                "\xc3\xaa",
                                "\xe1\xba\xbf",
                                "\x80",
                                "\xc3",
                                "\xe1\xba",
                                "\xff",
                                "\xf0\x9f\x83\x8f",
                                "klmnopqrstuvwxyz"};
  const float widths[] = {
      -5,           0,        0.5f, 1,     5.9f, 6,
      6.0001f,      11.99f,   12,   17.5f, 30,   59.99f,
      60,           60.0004f, 61,   250,   1e9f, std::numeric_limits<float>::infinity(),
      std::nanf("")};
  const float fontSizes[] = {10, 7.3f, 0, -1, 1e-3f};
  std::vector<std::string> texts = {"",
                                    " ",
                                    "   ",
                                    "\n",
                                    "a\n",
                                    "\n\n a",
                                    "ab   ",
                                    "   ab",
                                    "ab  \n  c",
                                    "abcdefghijkl   ",
                                    "abcdefghijklmnop qr",
                                    "\xc3\xaa\xc3\xaa\xc3\xaa\xc3\xaa"};
  std::mt19937 random(13);
  for (int n = 0; n < 400; ++n) {
    std::string text;
    int count = static_cast<int>(random() % 24);
    for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    for (float fontSize : fontSizes) {
      for (float width : widths) {
        ASSERT_EQ(wrapLines(text, fontSize, width), quadraticWrap(text, fontSize, width))
            << "text \"" << text << "\" size " << fontSize << " width " << width;
      }
    }
  }
  // An infinite font size, where the first-written wrap never ended: one code point a line.
  EXPECT_EQ(wrapLines("abc", std::numeric_limits<float>::infinity(), 60),
            (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextMetrics, WrapsAMebibyteWordAndAMebibyteLine) {
  const size_t mebibyte = size_t{1} << 20;
  std::string word(mebibyte, 'x');
  std::vector<std::string> lines = wrapLines(word, 10, 60);
  ASSERT_EQ(lines.size(), mebibyte / 10 + 1);
  EXPECT_EQ(lines.front(), "xxxxxxxxxx");
  EXPECT_EQ(lines.back(), "xxxxxx");

  // The same word of two-byte code points, cut between them.
  std::string wide;
  for (size_t i = 0; i < mebibyte / 2; ++i) wide += "\xc3\xaa";
  lines = wrapLines(wide, 10, 60);
  ASSERT_EQ(lines.size(), mebibyte / 20 + 1);
  EXPECT_EQ(lines.back().size(), 2 * (mebibyte / 2 % 10));

  // Spaced words on one unbounded line.
  std::string spaced;
  while (spaced.size() < mebibyte) spaced += "word ";
  lines = wrapLines(spaced, 10, 1e9f);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], spaced);
}

}  // namespace
