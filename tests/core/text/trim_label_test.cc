/*
 * Checks that a label's text is shortened with three dots when it is too wide, and that a null
 * label is accepted.
 */
#include "core/text/trim_label.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/object.h"
#include "engine/scene/label.h"

namespace {

// At font size 10 every code point is 6 wide (the engine's text metrics).
constexpr float kSize = 10;

TEST(TrimLabel, CutsTheLabelsTextToItsWidth) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::string expected;
  };
  // Twelve letters are 72 wide. At width 72, eight letters and three dots take 66 and fit, while
  // nine would take 72, which counts as too wide; at 66 only seven fit, taking 60.
  const Case cases[] = {
      {"narrower than the width: unchanged", "Hello", 31, "Hello"},
      {"exactly the width counts as too wide", "abcdefghijkl", 72, "abcdefgh..."},
      {"longest prefix that fits", "abcdefghijkl", 66, "abcdefg..."},
      {"nothing fits: seven units", "abcdefghijkl", 10, "abcdefg..."},
      {"shorter than seven: unchanged", "abcdef", 10, "abcdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Label* label = engine::Label::createWithTTF(c.text, "fonts/a.ttf", kSize);
    trim(label, c.width);
    EXPECT_EQ(label->getString(), c.expected);
  }
  engine::AutoreleasePool::current().drain();
}

TEST(TrimLabel, NullLabelIsLeft) {
  trim(static_cast<engine::Label*>(nullptr), 100);
}

}  // namespace
