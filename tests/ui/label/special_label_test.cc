/*
 * Checks a label made of a row of parts: text, pictures and gaps. The parts stand side by side
 * with a padding between them, centred vertically on the tallest visible one. The layout is lazy:
 * adding a part or changing a text marks it stale, setPadding does not, and getContentSize brings
 * it up to date, so the tests ask for the size before they read positions. The label also holds
 * its parts in a list of its own, apart from the scene tree.
 */
#include "ui/label/special_label.h"

#include <gtest/gtest.h>

#include "core/entry/scale.h"
#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_reset.h"
#include "tests/support/ui_registry.h"

VEXMORA_REGISTER_UI(kWidget, SpecialLabel, [] {
  SpecialLabel* label = SpecialLabel::create();
  label->addString("Gold", "fonts/RobotoSlab-Regular.ttf", 0xFFD700, 20);
  label->addSpace(8);
  return label;
});

namespace {

using engine::Size;

constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";

class SpecialLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    engine::ImageRegistry::getInstance().add("coin.png", Size(40, 30));
    engine::ImageRegistry::getInstance().add("sheet.png", Size(256, 256));
    engine::Texture* sheet = engine::TextureCache::getInstance().addImage("sheet.png");
    // "star" is known only as a cached frame and "coin.png" only as a file, so both ways of
    // finding a picture are used.
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 20, 50)), "star");
  }
  void TearDown() override { test::resetEngine(); }
};

float widthOf(engine::Node* part) {
  // The content size leaves out a node's own scale, so the coin added at scale 2 counts as 40 x 2
  // = 80.
  return part->getContentSize().width * part->getScaleX();
}

TEST_F(SpecialLabelTest, PartsFollowEachOtherAtThePaddingCentredOnTheTallest) {
  SpecialLabel* label = SpecialLabel::create();
  EXPECT_EQ(label->getPadding(), entry::scalef(5));
  label->addString("Gold", kFont, 0xFFD700, 20);
  label->addSprite("star", 1);      // a cached frame
  label->addSprite("coin.png", 2);  // a file, scaled: 80 x 60
  label->addSprite("missing.png", 1);
  label->addSpace(12);
  ASSERT_EQ(label->getParts().size(), 4u);  // the missing image adds nothing

  const Size size = label->getContentSize();  // lays out
  const float pad = label->getPadding();
  float x = 0;
  for (size_t i = 0; i < 4; ++i) {
    engine::Node* part = label->getParts()[i];
    // Padding goes in front of each part except the first, so none trails after the last.
    if (i != 0) x += pad;
    EXPECT_FLOAT_EQ(part->getPositionX(), x + widthOf(part) / 2) << i;
    EXPECT_FLOAT_EQ(part->getPositionY(), 30) << i;  // half of the scaled coin's 60
    x += widthOf(part);
  }
  // In all, the text's width + 20 + 80 + 12, plus three paddings for four parts.
  EXPECT_FLOAT_EQ(size.width, x);
  EXPECT_FLOAT_EQ(size.height, 60);
  EXPECT_EQ(label->getParts()[3]->getContentSize(), Size(12, entry::scalef(10)));
  auto* text = dynamic_cast<engine::Label*>(label->getParts()[0]);
  ASSERT_NE(text, nullptr);
  // The colour number is read as red, green and blue bytes from the top: 0xFFD700 gives FF, D7 and
  // 00.
  EXPECT_EQ(text->getColor(), engine::Color3(0xFF, 0xD7, 0x00));
  EXPECT_EQ(text->getFontSize(), 20);
}

TEST_F(SpecialLabelTest, HiddenFirstPartStillPutsThePaddingBeforeTheSecond) {
  SpecialLabel* label = SpecialLabel::create();
  label->addSprite("coin.png", 1);
  label->addString("x", kFont, 0xFFFFFF, 10);
  label->setPartVisible(0, false);
  // Called for its side effect: it lays the parts out, and the position read below depends on
  // that.
  label->getContentSize();
  engine::Node* second = label->getPart(1);
  // The hidden coin gives up its width of 40 but not its place in the order, so the second part is
  // still not the first and keeps its padding.
  EXPECT_FLOAT_EQ(second->getPositionX(), label->getPadding() + widthOf(second) / 2);
  EXPECT_FLOAT_EQ(label->getContentSize().width, label->getPadding() + widthOf(second));
  // The hidden part's height does not count, but it is centred with the others.
  EXPECT_FLOAT_EQ(label->getContentSize().height, second->getContentSize().height);
  EXPECT_FLOAT_EQ(label->getPart(0)->getPositionY(), second->getContentSize().height / 2);
}

TEST_F(SpecialLabelTest, SetStringKeepsOrChangesTheColourAndRelaysOut) {
  SpecialLabel* label = SpecialLabel::create();
  label->addString("ab", kFont, 0x00FF00, 10);
  label->addString("cd", kFont, 0x0000FF, 10);
  float before = label->getContentSize().width;
  // The arguments are text, part index and colour. The colour 1 is a marker for no change, so that
  // one near-black shade cannot be set this way.
  label->setString("abcd", 0, 1);
  auto* first = dynamic_cast<engine::Label*>(label->getPart(0));
  EXPECT_EQ(first->getString(), "abcd");
  EXPECT_EQ(first->getColor(), engine::Color3(0, 0xFF, 0));  // 1 keeps the colour
  EXPECT_GT(label->getContentSize().width, before);
  label->setString("z", 1, 0xFF0000);
  EXPECT_EQ(label->getPart(1)->getColor(), engine::Color3(0xFF, 0, 0));
  // Out of range, or a part that is not text: nothing happens.
  label->setString("q", 7, 0);
  label->setString("q", -1, 0);
  label->addSpace(5);
  // Part 2 is the gap just added, which has no text to set; the call must simply return.
  label->setString("q", 2, 0);
}

TEST_F(SpecialLabelTest, PaddingChangeWaitsForTheNextChange) {
  SpecialLabel* label = SpecialLabel::create();
  label->addString("ab", kFont, 0xFFFFFF, 10);
  label->addString("cd", kFont, 0xFFFFFF, 10);
  float width = label->getContentSize().width;
  label->setPadding(50);
  // Still the old width: setPadding stores the value without marking the layout stale.
  EXPECT_FLOAT_EQ(label->getContentSize().width, width);
  label->setLayoutDirty();
  // Two parts have one join, so the default padding drops out once and 50 takes its place.
  EXPECT_FLOAT_EQ(label->getContentSize().width, width - entry::scalef(5) + 50);
}

TEST_F(SpecialLabelTest, PartTakenOutOfTheTreeStaysValid) {
  // Held by a reference because the drain below would otherwise free the label itself.
  engine::Ref<SpecialLabel> label = SpecialLabel::create();
  label->addString("ab", kFont, 0xFFFFFF, 10);
  // Ends the tree's hold on the part; after the drain the label's own list is what keeps it alive
  // for the layout.
  label->getPart(0)->removeFromParent();
  engine::AutoreleasePool::current().drain();
  label->setLayoutDirty();
  EXPECT_GT(label->getContentSize().width, 0);
  label->removeAllParts();
  // Without parts the label shrinks to nothing instead of keeping its last size.
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

}  // namespace
