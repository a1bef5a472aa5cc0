/*
 * Checks how labels work out their size, both for scalable fonts measured by shared metrics and
 * for bitmap fonts read from a description file. Content size must follow each change of text,
 * font size or dimensions without a separate layout call.
 */
#include "engine/scene/label.h"

#include <gtest/gtest.h>

#include "engine/platform/file_utils.h"
#include "engine/scene/bitmap_label.h"
#include "engine/scene/dump.h"
#include "engine/scene/text_metrics.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Label;
using engine::Size;
namespace text = engine::text;

TEST(Label, MeasuresWithTheSharedMetrics) {
  const char* font = "fonts/RobotoSlab-Regular.ttf";
  struct Case {
    const char* text;
    float fontSize;
    Size dimensions;
    Size expected;
    size_t lines;
  };
  // A dimension of 0 leaves that side free. With {60, 0} the width is fixed and the height comes
  // from the line count, while {100, 40} fixes both. With both free, the widest line decides, here
  // "lines" over "two".
  const Case cases[] = {
      {"Hello", 20, {}, {text::measureWidth("Hello", 20), text::lineHeight(20)}, 1},
      {"two\nlines", 10, {}, {text::measureWidth("lines", 10), 2 * text::lineHeight(10)}, 2},
      {"", 10, {}, {0, 0}, 0},
      // Wraps at the dimension width, and is that wide.
      {"the quick brown fox", 10, {60, 0}, {60, 2 * text::lineHeight(10)}, 2},
      {"fixed", 10, {100, 40}, {100, 40}, 1},
  };
  for (const Case& c : cases) {
    Label* label = Label::createWithTTF(c.text, font, c.fontSize, c.dimensions);
    EXPECT_EQ(label->getContentSize(), c.expected) << c.text;
    EXPECT_EQ(label->getLineCount(), c.lines) << c.text;
  }
  engine::AutoreleasePool::current().drain();
}

TEST(Label, TextSizeAndDimensionChangesRemeasure) {
  engine::Ref<Label> label = Label::createWithTTF("abc", "f.ttf", 10);
  // Three characters at size 10 take 18, so 6 apiece; at size 20 that becomes 12.
  EXPECT_FLOAT_EQ(label->getContentSize().width, 18);
  label->setString("abcdef");
  EXPECT_FLOAT_EQ(label->getContentSize().width, 36);
  label->setFontSize(20);
  EXPECT_FLOAT_EQ(label->getContentSize().width, 72);
  EXPECT_FLOAT_EQ(label->getContentSize().height, 24);
  label->setDimensions(Size(30, 0));
  // With no space to break at, the word itself is split: two characters take 24, and a third would
  // need 36, more than 30.
  EXPECT_EQ(label->getLines(), (std::vector<std::string>{"ab", "cd", "ef"}));
  // The widest line is 24, while the content stays as wide as the requested 30.
  EXPECT_FLOAT_EQ(label->getTextWidth(), 24);
  label->setAlignment(engine::TextHAlignment::kCenter);
  EXPECT_EQ(label->getContentSize(), Size(30, 72));  // alignment moves lines, not the size
  EXPECT_EQ(engine::dumpTree(*label), "Label pos=(0,0) size=(30,72) text=\"abcdef\"\n");
  engine::AutoreleasePool::current().drain();
}

TEST(BitmapLabel, SizeFromGlyphAdvancesAndLineHeight) {
  test::TempDir dir;
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.reset();
  files.setSearchPaths({dir.path()});
  // Ids 48 and 49 are the characters 0 and 1. The last line has no numeric id and is dropped,
  // which leaves two glyphs. The page image is not written, since measuring needs only the
  // advances.
  ASSERT_TRUE(engine::FileUtils::writeFileAtomically(
      dir.file("digits.fnt"),
      "info face=\"digits\" size=32\r\n"
      "common lineHeight=40 base=30\r\n"
      "page id=0 file=\"digits.png\"\r\n"
      "char id=48 x=0 y=0 width=20 height=30 xoffset=0 yoffset=0 xadvance=22\r\n"
      "char id=49 x=20 y=0 width=12 height=30 xoffset=0 yoffset=0 xadvance=14\r\n"
      "char id=oops xadvance=5\r\n"));
  ASSERT_TRUE(
      engine::FileUtils::writeFileAtomically(dir.file("empty.fnt"), "common lineHeight=9\n"));

  engine::BitmapLabel* label = engine::BitmapLabel::create("1001", "digits.fnt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(14 + 22 + 22 + 14, 40));
  label->setString("0x\n1");  // a glyph the font lacks advances nothing
  // The first line is 22 + 0 and the second 14, so the width is 22; two lines of 40 give 80.
  EXPECT_EQ(label->getContentSize(), Size(22, 80));
  EXPECT_EQ(label->getFont()->glyphCount(), 2u);
  EXPECT_EQ(engine::BitmapLabel::create("1", "missing.fnt"), nullptr);
  // A font with a line height but no glyphs is refused.
  EXPECT_EQ(engine::BitmapLabel::create("1", "empty.fnt"), nullptr);
  // Loaded fonts are cached across labels, so the cache is emptied before the next test.
  engine::BitmapFont::purgeCache();
  files.reset();
  engine::AutoreleasePool::current().drain();
}

}  // namespace
