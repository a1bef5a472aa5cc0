/*
 * Checks drawing a node tree into an off-screen canvas and saving the running scene as an image.
 * The first test samples single pixels of a small scene; the second steps frames by hand, because
 * a screen capture is only carried out with the next frame.
 */
#include <gtest/gtest.h>

#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/text_raster.h"
#include "engine/resources/image_info.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/label.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Color3;
using engine::Size;

TEST(RenderTexture, DrawsBoxesAndTextAndHonoursClipping) {
  // Without any font, text is drawn as one block per character.
  auto& fonts = engine::render::TextRasterizer::getInstance();
  // The rasterizer is shared by the whole process, so the default fonts are put back at the end of
  // the test.
  fonts.setFallbackFonts({"/nonexistent/font.ttf"}, {});
  engine::Ref<engine::RenderTexture> target = engine::RenderTexture::create(100, 50);
  engine::Ref<engine::Node> root = engine::Node::create();
  auto* red = engine::ColorLayer::create(Color3(255, 0, 0), 255, 40, 50);
  root->addChild(red);
  // Nodes measure y upwards and the canvas counts rows downwards. This 20 x 20 clip at (60,0)
  // therefore covers columns 60 to 79 and rows 30 to 49 of the 50 rows, so row 20 lies above it.
  auto* clip = engine::ClippingNode::create(Size(20, 20));
  clip->setPosition(60, 0);
  clip->addChild(engine::ColorLayer::create(Color3(0, 0, 255), 255, 100, 100));
  root->addChild(clip);
  auto* text = engine::Label::createWithTTF("II", "f.ttf", 20);
  text->setAnchorPoint(engine::Vec2(0, 0));
  text->setPosition(40, 20);
  text->setColor(Color3(0, 255, 0));
  root->addChild(text);
  target->render(*root);

  engine::Canvas& canvas = target->getCanvas();
  EXPECT_EQ(canvas.pixel(10, 10), Color3(255, 0, 0));  // pixel rows run downwards
  EXPECT_EQ(canvas.pixel(70, 40), Color3(0, 0, 255));  // inside the clip
  EXPECT_EQ(canvas.pixel(90, 40), Color3(0, 0, 0));    // the blue layer is cut off
  EXPECT_EQ(canvas.pixel(70, 20), Color3(0, 0, 0));
  // Row 10 is about y = 39, inside a line that starts at y = 20 and is 24 high at font size 20.
  EXPECT_EQ(canvas.pixel(46, 10), Color3(0, 255, 0));  // a block of the first character
  fonts.setFallbackFonts(engine::render::TextRasterizer::defaultRegularFonts(),
                         engine::render::TextRasterizer::defaultBoldFonts());
  engine::AutoreleasePool::current().drain();
}

TEST(RenderTexture, CaptureScreenSavesTheNextFrameAsAPng) {
  test::TempDir dir;
  engine::FileUtils::getInstance().setWritablePath(dir.path());
  engine::Director& director = engine::Director::getInstance();
  director.reset();
  auto* scene = engine::Scene::create();
  scene->addChild(engine::ColorLayer::create(Color3(10, 20, 30), 255));
  director.runWithScene(scene);
  test::FrameDriver frames;
  // Gets the scene running before a capture is requested.
  frames.step();

  bool called = false, saved = false;
  std::string path;
  // The callback writes to locals by reference, so the frame that calls it must be stepped while
  // they are in scope.
  engine::captureScreen(
      [&](bool ok, const std::string& where) {
        called = true;
        saved = ok;
        path = where;
      },
      "pkscr.jpg");
  EXPECT_FALSE(called);  // drawn with the next frame
  frames.step();
  ASSERT_TRUE(called);
  EXPECT_TRUE(saved);
  EXPECT_EQ(path, engine::FileUtils::getInstance().writablePath() + "pkscr.jpg");
  auto bytes = engine::FileUtils::readFile(path);
  ASSERT_TRUE(bytes);
  // The data is PNG although the file name ends in jpg.
  EXPECT_EQ(engine::readPngSize(*bytes), director.getVisibleSize());

  engine::captureScreen([&](bool ok, const std::string&) { saved = ok; }, "");
  frames.step();
  // An empty file name is reported as a failure. The flag was true before, so the callback must
  // have run to clear it.
  EXPECT_FALSE(saved);
  director.reset();
}

}  // namespace
