/*
 * Checks where a label anchored at its left edge places itself around a base point as its text
 * grows.
 */
#include "ui/label/auto_label.h"

#include <gtest/gtest.h>

#include "engine/scene/text_metrics.h"
#include "tests/support/engine_reset.h"
#include "tests/support/ui_registry.h"

VEXMORA_REGISTER_UI(kWidget, AutoLabel, [] {
  return AutoLabel::create("name", "fonts/RobotoSlab-Regular.ttf", 20, engine::Vec2(100, 50), 80);
});

namespace {

TEST(AutoLabel, CentresOnTheBaseUntilMaxWidthThenKeepsItsLeftSide) {
  const float size = 10;
  const engine::Vec2 base(200, 50);
  // Measured from eight characters, so the second text below meets the limit exactly.
  const float maxWidth = engine::text::measureWidth("12345678", size);
  AutoLabel* label = AutoLabel::create("", "fonts/RobotoSlab-Regular.ttf", size, base, maxWidth);
  EXPECT_EQ(label->getPosition(), base);
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0.5f));
  for (const char* text : {"1234", "12345678", "1234567890123"}) {
    label->setString(text);
    float width = engine::text::measureWidth(text, size);
    // Half the text's width until maxWidth, then half of maxWidth: 13 characters shift no further
    // than 8.
    float shift = std::min(width, maxWidth) / 2;
    EXPECT_FLOAT_EQ(label->getPositionX(), base.x - shift) << text;
    EXPECT_FLOAT_EQ(label->getPositionY(), base.y) << text;
  }
  // Past maxWidth the left side stays put.
  EXPECT_FLOAT_EQ(label->getPositionX(), base.x - maxWidth / 2);
  label->setBasePosition(engine::Vec2(0, 0));
  // The long text is still set, so moving the base applies the capped shift at once.
  EXPECT_FLOAT_EQ(label->getPositionX(), -maxWidth / 2);
  engine::AutoreleasePool::current().drain();
}

}  // namespace
