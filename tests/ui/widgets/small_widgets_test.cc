/*
 * Checks three small widgets: a badge that shows a digit or a star, a counter dot, and a text tip
 * that sizes its background to its label. Each one hides itself when it has nothing to show. The
 * fixture registers image sizes and one cached sprite frame first, because the expected positions
 * and picture names depend on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/entry/scale.h"
#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "tests/support/engine_reset.h"
#include "tests/support/ui_registry.h"
#include "ui/widgets/dot.h"
#include "ui/widgets/notify_number.h"
#include "ui/widgets/tip.h"
#include "ui/widgets/widget_images.h"

VEXMORA_REGISTER_UI(kWidget, NotifyNumber, [] {
  NotifyNumber* badge = NotifyNumber::create();
  badge->setNumber(3);
  return badge;
});
VEXMORA_REGISTER_UI(kWidget, Dot, [] {
  Dot* dot = Dot::create("dot.png", 20, 0xFFFFFF);
  dot->setValue(120);
  return dot;
});
VEXMORA_REGISTER_UI(kWidget, Tip, [] {
  Tip* tip = Tip::create();
  tip->setText("hint");
  return tip;
});

namespace {

using engine::Size;

class SmallWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    engine::ImageRegistry::getInstance().add(entry::ImageName::IMG_NOTIFY, Size(30, 30));
    engine::ImageRegistry::getInstance().add("dot.png", Size(40, 40));
    engine::ImageRegistry::getInstance().add("sheet.png", Size(128, 128));
    // The sheet's size must be registered before this load, and the frame below is cut from the
    // resulting texture.
    engine::Texture* sheet = engine::TextureCache::getInstance().addImage("sheet.png");
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 50, 20)),
        entry::ImageName::IMG_NAPTIEN_BG_NC);
  }
  void TearDown() override { test::resetEngine(); }
};

TEST_F(SmallWidgetsTest, NotifyNumberShowsDigitsAStarOrNothing) {
  NotifyNumber* badge = NotifyNumber::create();
  EXPECT_FALSE(badge->isVisible());
  EXPECT_EQ(badge->getBadge()->getImageName(), entry::ImageName::IMG_NOTIFY);
  EXPECT_EQ(badge->getLabel()->getColor(), engine::Color3(0xFF, 0, 0));
  struct Case {
    int n;
    bool visible;
    const char* text;  // what the label shows when visible
  };
  // Covers both sides of each limit: 9 is the last digit shown, 10 the first star, and 0 and below
  // hide the badge. The smallest int is written as a subtraction because 2147483648 does not fit
  // in an int.
  const Case cases[] = {{1, true, "1"},          {9, true, "9"},
                        {10, true, "*"},         {12, true, "*"},
                        {2147483647, true, "*"}, {0, false, nullptr},
                        {-3, false, nullptr},    {-2147483647 - 1, false, nullptr}};
  for (const Case& c : cases) {
    badge->setNumber(c.n);
    EXPECT_EQ(badge->isVisible(), c.visible) << c.n;
    // Hidden cases leave the text unchecked, so the label may hold anything then.
    if (c.text) {
      EXPECT_EQ(badge->getLabel()->getString(), c.text) << c.n;
    }
  }
}

TEST_F(SmallWidgetsTest, DotCountsWithASmallerFontFromAHundredAndHidesForNone) {
  Dot* dot = Dot::create("dot.png", 20, 0x00FF00);
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->getImageName(), "dot.png");
  // The label holds "10" before any setValue call.
  EXPECT_EQ(dot->getLabel()->getString(), "10");
  EXPECT_EQ(dot->getLabel()->getColor(), engine::Color3(0, 0xFF, 0));
  // The middle of the 40 by 40 picture registered in SetUp.
  EXPECT_EQ(dot->getLabel()->getPosition(), engine::Vec2(20, 20));
  struct Case {
    int v;
    bool visible;
    float fontSize;
  };
  // From 100 on, the font drops from 20 to 14. The value decides this and not the text's length:
  // -400 has four characters and keeps 20.
  const Case cases[] = {{5, true, 20},  {99, true, 20},  {100, true, 14},  {150, true, 14},
                        {0, false, 20}, {-4, false, 20}, {-400, false, 20}};
  for (const Case& c : cases) {
    dot->setValue(c.v);
    EXPECT_EQ(dot->isVisible(), c.visible) << c.v;
    EXPECT_FLOAT_EQ(dot->getLabel()->getFontSize(), c.fontSize) << c.v;
    // The text follows the value even when the dot is hidden.
    EXPECT_EQ(dot->getLabel()->getString(), std::to_string(c.v));
  }

  // A cached frame wins over a file; without either there is still a working dot.
  EXPECT_EQ(Dot::create(entry::ImageName::IMG_NAPTIEN_BG_NC, 10, 0)->getSpriteFrame()->getName(),
            entry::ImageName::IMG_NAPTIEN_BG_NC);
  // No picture or frame has this name, yet create must still return a dot that can count and show
  // itself.
  Dot* bare = Dot::create("missing.png", 10, 0);
  ASSERT_NE(bare, nullptr);
  bare->setValue(3);
  EXPECT_TRUE(bare->isVisible());
}

TEST_F(SmallWidgetsTest, TipSizesToItsTextAndHidesWhenEmpty) {
  Tip* tip = Tip::create();
  EXPECT_TRUE(tip->isCascadeOpacityEnabled());
  EXPECT_EQ(tip->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_FALSE(tip->isIgnoreAnchorPointForPosition());
  tip->setText("Top up now");
  EXPECT_TRUE(tip->isVisible());
  const Size text = tip->getLabel()->getContentSize();
  // The extra 15 and 8 are totals for both sides together, so the label centred in the box has
  // half of each around it.
  const Size want(text.width + entry::scalef(15), text.height + entry::scalef(8));
  EXPECT_EQ(tip->getContentSize(), want);
  EXPECT_EQ(tip->getBackground()->getPreferredSize(), want);
  EXPECT_EQ(tip->getLabel()->getPosition(), engine::Vec2(want.width / 2, want.height / 2));
  EXPECT_EQ(tip->getBackground()->getPosition(), tip->getLabel()->getPosition());
  EXPECT_EQ(tip->getLabel()->getColor(), engine::Color3::white());
  // An empty text hides the tip without touching the label or its size.
  tip->setText("");
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(tip->getLabel()->getString(), "Top up now");  // kept for the next show
}

}  // namespace
