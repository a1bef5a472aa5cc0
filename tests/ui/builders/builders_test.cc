/*
 * Tests of the helper functions that build sprites, lines, labels and panels and set their images
 * or text. The fixture registers image names with known sizes, and one sprite frame, so the
 * expected sizes follow from those numbers. Where an image name is looked up, a cached frame comes
 * before a file, and an unknown name gives a usable but empty node instead of null. TearDown
 * checks that no engine object outlives a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_reset.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/label_text.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

class BuildersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    // Taken after the reset, so that objects left by an earlier test do not count.
    baseline_ = engine::Object::liveCount();
    parent_ = engine::Node::create();
    engine::ImageRegistry::getInstance().add("file.png", Size(10, 4));
    engine::ImageRegistry::getInstance().add("sheet.png", Size(512, 512));
    addFrame("frame.png", Size(20, 8));
  }
  void TearDown() override {
    // The pointer owns nothing and would dangle after the reset, which has to come before the
    // count because it lets go of the nodes and cached frames.
    parent_ = nullptr;
    test::resetEngine();
    EXPECT_EQ(engine::Object::liveCount(), baseline_);
  }
  // Each frame is cut from the same corner of one sheet, so frames differ only in name and size.
  // The size has to fit the 512 x 512 sheet.
  static void addFrame(const std::string& name, Size size) {
    engine::Texture* sheet = engine::TextureCache::getInstance().addImage("sheet.png");
    engine::Ref<engine::SpriteFrame> frame = engine::SpriteFrame::create(
        sheet, Rect(0, 0, size.width, size.height), false, Vec2(), size);
    engine::SpriteFrameCache::getInstance().addSpriteFrame(frame.get(), name);
  }

  engine::Node* parent_ = nullptr;
  int baseline_ = 0;
};

TEST_F(BuildersTest, SpritesTakeACachedFrameFirstThenAFileElseStayEmpty) {
  struct Case {
    std::string image;
    Size size;
    bool empty;
    bool frame;
  };
  addFrame("file.png", Size(30, 30));  // a frame shadows the file of the same name
  // file.png is registered as 10 x 4, so a size of 30 x 30 shows that the frame was taken.
  const Case cases[] = {
      {"", Size(), true, false},
      {"missing.png", Size(), true, false},
      {"frame.png", Size(20, 8), false, true},
      {"file.png", Size(30, 30), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    engine::Sprite* sprite = addSprite(parent_, c.image, Vec2(5, 6));
    // Position and parent are set even when the image is missing, so callers get a placed node
    // either way.
    EXPECT_EQ(sprite->getParent(), parent_);
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 6));
    EXPECT_EQ(sprite->isEmpty(), c.empty);
    EXPECT_EQ(sprite->getSpriteFrame() != nullptr, c.frame);
    EXPECT_EQ(sprite->getContentSize(), c.size);
  }
  engine::ImageRegistry::getInstance().add("plain.png", Size(7, 9));
  // A null parent is allowed: the sprite is built but attached to nothing.
  engine::Sprite* plain = addSprite(nullptr, "plain.png", Vec2());
  EXPECT_EQ(plain->getSpriteFrame(), nullptr);
  EXPECT_EQ(plain->getContentSize(), Size(7, 9));
}

TEST_F(BuildersTest, LinesRunRightOrUpwardsFromTheirStart) {
  const Vec2 start(100, 50);
  engine::Sprite* across = addLine(start, 300, parent_, true, "file.png");  // 10 x 4
  Rect box = across->getBoundingBox();
  EXPECT_FLOAT_EQ(box.minX(), 100);
  EXPECT_FLOAT_EQ(box.minY(), 50);
  // Only the length is stretched, here by 300 / 10 = 30; the thickness stays at the image's 4.
  EXPECT_FLOAT_EQ(box.size.width, 300);
  EXPECT_FLOAT_EQ(box.size.height, 4);

  engine::Sprite* up = addLine(start, 300, parent_, false, "file.png");
  box = up->getBoundingBox();
  // The upright line is turned, which brings in rounding, hence the tolerance. Its box runs from x
  // 96 to 100 and from y 50 to 350.
  EXPECT_NEAR(box.minY(), 50, 1e-3);
  EXPECT_NEAR(box.size.height, 300, 1e-3);
  EXPECT_NEAR(box.size.width, 4, 1e-3);
  EXPECT_NEAR(box.maxX(), 100, 1e-3);  // it lies to the left of its start
  EXPECT_EQ(up->getParent(), parent_);

  // A frame works the same; an unknown image leaves an empty, unscaled sprite.
  EXPECT_FLOAT_EQ(addLine(start, 100, parent_, true, "frame.png")->getScaleX(), 5);
  // The frame above is 20 wide, so 100 / 20 = 5. An empty sprite has no width to divide by and
  // keeps scale 1.
  EXPECT_FLOAT_EQ(addLine(start, 100, parent_, true, "none.png")->getScaleX(), 1);
}

TEST_F(BuildersTest, LabelsAreTintedPlacedAndCentredAtTheTop) {
  engine::Label* label =
      addLabel(parent_, Vec2(40, 30), Vec2(0, 1), "Hello", "fonts/a.ttf", 0x12A4FE, 20);
  EXPECT_EQ(label->getParent(), parent_);
  EXPECT_EQ(label->getString(), "Hello");
  EXPECT_EQ(label->getFontFile(), "fonts/a.ttf");
  EXPECT_FLOAT_EQ(label->getFontSize(), 20);
  // The colour number is split into red, green and blue from the high byte down.
  EXPECT_EQ(label->getColor(), (engine::Color3{0x12, 0xA4, 0xFE}));
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 1));
  EXPECT_EQ(label->getPosition(), Vec2(40, 30));
  EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::kCenter);
  EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::kTop);
  // No fixed box is set, so the label takes its size from the text.
  EXPECT_EQ(label->getDimensions(), Size());

  setLabelString(label, "Bye");
  EXPECT_EQ(label->getString(), "Bye");
  // Null is accepted here and in copyContentSize below, which answers with an empty size.
  setLabelString(nullptr, "ignored");
  EXPECT_EQ(copyContentSize(label), label->getContentSize());
  EXPECT_EQ(copyContentSize(nullptr), Size());
}

TEST_F(BuildersTest, PanelsAreSizedTintedAndKeepTheirSizeWhenReskinned) {
  engine::NineSliceSprite* panel = createColorPanel(Size(200, 80), 0x336699, 300, "file.png");
  EXPECT_EQ(panel->getContentSize(), Size(200, 80));
  EXPECT_EQ(panel->getColor(), (engine::Color3{0x33, 0x66, 0x99}));
  EXPECT_EQ(panel->getOpacity(), 255);  // clamped
  EXPECT_EQ(panel->getImageName(), "file.png");

  engine::NineSliceSprite* dim = createDimPanel(Size(50, 50), 120, "missing.png");
  // A missing image leaves nothing to draw, yet size, colour and opacity are set as usual.
  EXPECT_TRUE(dim->isEmpty());
  EXPECT_EQ(dim->getContentSize(), Size(50, 50));
  EXPECT_EQ(dim->getColor(), (engine::Color3{0, 0, 0}));
  EXPECT_EQ(dim->getOpacity(), 120);

  // Changing the image could bring in the image's own size, so the panel's size is checked again
  // after each switch between frame and file.
  setScale9Image(panel, "frame.png");
  EXPECT_NE(panel->getSpriteFrame(), nullptr);
  EXPECT_EQ(panel->getContentSize(), Size(200, 80));
  setScale9Image(panel, "file.png");
  EXPECT_EQ(panel->getSpriteFrame(), nullptr);
  EXPECT_EQ(panel->getImageName(), "file.png");
  EXPECT_EQ(panel->getContentSize(), Size(200, 80));
  // An unknown name leaves the previous image in place rather than emptying the panel.
  setScale9Image(panel, "neither.png");
  EXPECT_EQ(panel->getImageName(), "file.png");
}

// A small node with the two getters that give setTextAndFitWidth its label and limit. The label
// pointer only borrows: the label is a child of the node.
struct Ticker : engine::Node {
  engine::Label* getLabel() const { return label; }
  float getMaxWidth() const { return maxWidth; }
  engine::Label* label = nullptr;
  float maxWidth = 0;
};

TEST_F(BuildersTest, TextAndFitWidthTakesTheNarrowerOfTextAndLimit) {
  engine::Ref<Ticker> ticker = engine::createAutoreleased<Ticker>();
  ticker->label = addLabel(ticker.get(), Vec2(), Vec2(), "", "f.ttf", 0xFFFFFF, 20);
  // Far wider than the text, so the text's own width decides.
  ticker->maxWidth = 1000;
  setTextAndFitWidth(ticker.get(), "short");
  float shortWidth = ticker->label->getContentSize().width;
  EXPECT_GT(shortWidth, 0);
  EXPECT_EQ(ticker->getContentSize(), Size(shortWidth, 0));
  // The limit comes from the measured width, so the test does not depend on the font's real
  // metrics. The height is 0 in both cases.
  ticker->maxWidth = shortWidth / 2;
  setTextAndFitWidth(ticker.get(), "short");
  EXPECT_EQ(ticker->getContentSize(), Size(shortWidth / 2, 0));
}

}  // namespace
