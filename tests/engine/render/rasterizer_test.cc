/*
 * Draws small scenes into an in-memory canvas and checks single pixels or pixel counts. A sheet is
 * written as a PNG file, loaded through the texture cache and cut into a sprite frame; nodes using
 * it are then visited with a render context that draws on the canvas. Textures and decoded images
 * sit in shared caches, so the fixture clears them after a test. Canvas rows count from the top
 * while nodes are placed from the bottom, so expected rows are flipped.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/platform/file_utils.h"
#include "engine/render/canvas.h"
#include "engine/render/image_store.h"
#include "engine/render/png_codec.h"
#include "engine/render/text_raster.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/render_context.h"
#include "engine/scene/sprite.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Canvas;
using engine::Color3;
using engine::render::Image;

constexpr Color3 kClear(10, 20, 30);
constexpr Color3 kRed(255, 0, 0);
constexpr Color3 kBlue(0, 0, 255);
constexpr Color3 kGreen(0, 255, 0);

void setPixel(Image& image, int x, int y, Color3 c) {
  uint8_t* p = image.at(x, y);
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = 255;
}

void draw(Canvas& canvas, engine::Node& root) {
  engine::RenderContext context(&canvas);
  root.visit(context, engine::AffineTransform::identity());
}

// A sheet file with one 4x2 frame at (2, 1): left half red, right half blue, the rest green.
class Rasterizer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Green surrounds the frame, so reading even one pixel outside it shows up as a wrong colour.
    Image sheet(8, 4, kGreen.r, kGreen.g, kGreen.b, 255);
    for (int y = 1; y < 3; ++y) {
      for (int x = 2; x < 6; ++x) setPixel(sheet, x, y, x < 4 ? kRed : kBlue);
    }
    path_ = dir_.file("sheet.png");
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(path_, engine::render::encodePng(sheet)));
    texture_ = engine::TextureCache::getInstance().addImage(path_);
    ASSERT_TRUE(texture_);
    frame_ = engine::SpriteFrame::create(texture_.get(), engine::Rect(2, 1, 4, 2));
  }
  void TearDown() override {
    // The fixture's own references go before the caches are emptied, and the pool is drained last
    // to let go of autoreleased objects.
    frame_.reset();
    texture_.reset();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::render::ImageStore::getInstance().clear();
    engine::AutoreleasePool::current().drain();
  }

  test::TempDir dir_;
  std::string path_;
  engine::Ref<engine::Texture> texture_;
  engine::Ref<engine::SpriteFrame> frame_;
};

TEST_F(Rasterizer, AnEmptySceneIsTheClearColour) {
  Canvas canvas(6, 3, 1, kClear);
  engine::Ref<engine::Node> root = engine::Node::create();
  draw(canvas, *root);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(canvas.pixel(x, y), kClear);
      EXPECT_EQ(canvas.alpha(x, y), 255);
    }
  }
}

TEST_F(Rasterizer, SpriteFramePixelsLandWhereTheNodeIsScaledFlippedAndFaded) {
  Canvas canvas(40, 20, 1, kClear);
  engine::Ref<engine::Node> root = engine::Node::create();
  engine::Sprite* plain = engine::Sprite::createWithSpriteFrame(frame_.get());
  plain->setAnchorPoint(engine::Vec2(0, 0));
  plain->setPosition(1, 1);  // covers x 1..5, y 1..3 (rows 17..18 from the top)
  root->addChild(plain);
  engine::Sprite* big = engine::Sprite::createWithSpriteFrame(frame_.get());
  big->setAnchorPoint(engine::Vec2(0, 0));
  big->setPosition(10, 4);
  big->setScale(3);  // x 10..22, y 4..10 (rows 10..15)
  big->setFlippedX(true);
  root->addChild(big);
  engine::Sprite* faded = engine::Sprite::createWithSpriteFrame(frame_.get());
  faded->setAnchorPoint(engine::Vec2(0, 0));
  faded->setPosition(30, 10);  // x 30..34, rows 8..9
  faded->setOpacity(128);
  root->addChild(faded);
  draw(canvas, *root);

  // Row 18 is y 1 to 2, as the canvas is 20 high: 20 - 1 - 1 = 18.
  EXPECT_EQ(canvas.pixel(1, 18), kRed);
  EXPECT_EQ(canvas.pixel(2, 17), kRed);
  EXPECT_EQ(canvas.pixel(3, 17), kBlue);
  EXPECT_EQ(canvas.pixel(4, 18), kBlue);
  EXPECT_EQ(canvas.pixel(5, 18), kClear);  // nothing of the sheet outside the frame
  EXPECT_EQ(canvas.pixel(1, 16), kClear);
  // Three times as large and mirrored: blue on the left.
  EXPECT_EQ(canvas.pixel(10, 10), kBlue);
  // Columns of the frame are three pixels wide here, so blue fills x 10 to 15 and red 16 to 21;
  // this check and the next sit on either side of the seam.
  EXPECT_EQ(canvas.pixel(15, 15), kBlue);
  EXPECT_EQ(canvas.pixel(16, 12), kRed);
  EXPECT_EQ(canvas.pixel(21, 15), kRed);
  EXPECT_EQ(canvas.pixel(22, 12), kClear);
  EXPECT_EQ(canvas.pixel(12, 9), kClear);
  // Half opacity over the clear colour.
  Color3 half = canvas.pixel(30, 9);
  // An opacity of 128 weighs both colours by about half; the tolerance of 1 allows for rounding,
  // as red works out near 133 against the expected 132.
  EXPECT_NEAR(half.r, (255 + 10) / 2, 1);
  EXPECT_NEAR(half.g, 20 / 2, 1);
  EXPECT_NEAR(half.b, 30 / 2, 1);
}

TEST_F(Rasterizer, NineSliceKeepsItsCapsAndAnImageWithoutPixelsIsABox) {
  // The 4x2 frame with 1-pixel caps at the sides, stretched to 12 wide: the left cap stays red
  // one unit wide, the right one blue.
  Canvas canvas(30, 10, 1, kClear);
  engine::Ref<engine::Node> root = engine::Node::create();
  // The centre rectangle starts at column 1 and is 2 wide, which leaves columns 0 and 3 as caps.
  // The centre grows from 2 to 10, so red runs to x 5 and blue starts at x 6.
  auto* panel =
      engine::NineSliceSprite::createWithSpriteFrame(frame_.get(), engine::Rect(1, 0, 2, 2));
  panel->setAnchorPoint(engine::Vec2(0, 0));
  panel->setContentSize(engine::Size(12, 2));
  root->addChild(panel);
  // A damaged file draws as a box, and is reported once.
  std::string damaged = dir_.file("damaged.png");
  std::string bytes = engine::render::encodePng(Image(4, 4, 1, 2, 3, 255));
  // Cutting the end off leaves the header readable, so the sprite can be made, while decoding the
  // pixels fails.
  ASSERT_TRUE(engine::FileUtils::writeFileAtomically(damaged, bytes.substr(0, bytes.size() - 30)));
  int reports = 0;
  engine::render::ImageStore::getInstance().setReporter([&](const std::string&) { ++reports; });
  auto* box = engine::Sprite::create(damaged);
  ASSERT_TRUE(box);  // its header is whole
  box->setAnchorPoint(engine::Vec2(0, 0));
  box->setPosition(20, 2);
  root->addChild(box);
  draw(canvas, *root);
  draw(canvas, *root);
  // The reporter writes to a local variable and the store outlives the test, so it is taken out
  // before returning.
  engine::render::ImageStore::getInstance().setReporter(nullptr);

  EXPECT_EQ(canvas.pixel(0, 9), kRed);
  EXPECT_EQ(canvas.pixel(1, 9), kRed);  // the middle stretches the frame's inner columns
  EXPECT_EQ(canvas.pixel(11, 8), kBlue);
  EXPECT_EQ(canvas.pixel(12, 8), kClear);
  // The box covers y 2 to 6, so row 7 is its lowest and x 20 its left edge: a corner of the
  // outline.
  EXPECT_EQ(canvas.pixel(20, 7), Color3::white());  // the box's outline
  EXPECT_EQ(reports, 1);
}

TEST_F(Rasterizer, LabelTextIsInkInsideItsBoxInARealFont) {
  auto& fonts = engine::render::TextRasterizer::getInstance();
  ASSERT_FALSE(fonts.resolveFont("fonts/RobotoSlab-Bold.ttf").empty())
      << "no fallback font (fonts-dejavu-core) on this machine";
  Canvas canvas(200, 60, 1, Color3::black());
  engine::Ref<engine::Node> root = engine::Node::create();
  auto* label = engine::Label::createWithTTF("Hello, World", "fonts/RobotoSlab-Bold.ttf", 24);
  label->setPosition(100, 30);
  root->addChild(label);
  draw(canvas, *root);

  engine::Rect box = label->getBoundingBox();
  int ink = 0, dark = 0, partial = 0, outside = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      int level = canvas.pixel(x, y).r;
      // Tests the pixel's centre with y turned upwards: row 0 of 60 becomes 59.5.
      bool inside = box.containsPoint(engine::Vec2(static_cast<float>(x) + 0.5f,
                                                   static_cast<float>(canvas.height() - y) - 0.5f));
      if (!inside) {
        outside += level != 0;
        continue;
      }
      // Text is light on black, so one channel is enough: above 200 is full ink, below 50
      // background, between them an edge.
      ink += level > 200;
      dark += level < 50;
      partial += level > 50 && level < 200;
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(ink, 100);
  EXPECT_GT(dark, ink);    // text, not a filled box
  EXPECT_GT(partial, 20);  // antialiased edges: glyphs from a font, not blocks
}

TEST(TextRasterizer, LinesStayWithinTheirBoundsWhateverTheTextAndSize) {
  auto& fonts = engine::render::TextRasterizer::getInstance();
  std::string huge(20000, 'W');
  huge += "\xff\xc3";  // broken UTF-8 is drawn as replacement characters
  // Too large, negative and NaN: the last fails comparisons, so a plain less-than clamp could let
  // it through.
  for (float size : {1e9f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    std::optional<engine::render::TextLine> line = fonts.renderLine(huge, "", size);
    ASSERT_TRUE(line) << size;
    EXPECT_LE(line->mask.width, engine::render::TextRasterizer::kMaxLineWidth);
    EXPECT_LE(line->mask.height, 2 * engine::render::TextRasterizer::kMaxPixelSize);
  }
  // Empty text gives no line at all, unlike the odd sizes above.
  EXPECT_FALSE(fonts.renderLine("", "", 20));
  // A font file that is not a font falls back to one that is.
  test::TempDir dir;
  ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir.file("broken.ttf"), "not a font"));
  EXPECT_EQ(fonts.resolveFont(dir.file("broken.ttf")),
            engine::render::TextRasterizer::defaultRegularFonts().front());
}

}  // namespace
