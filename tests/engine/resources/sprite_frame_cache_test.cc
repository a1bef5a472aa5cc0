/*
 * Checks how sprite sheets are loaded, looked up by frame name and unloaded, and how their frames
 * keep textures alive. The fixture writes small sheets and PNG headers to a temporary directory,
 * which is the only search path. The frame and texture caches are singletons, so each test starts
 * with fresh counts and ends by emptying both. Live objects are counted around each test to catch
 * frames or textures that are left behind.
 */
#include "engine/resources/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/file_utils.h"
#include "engine/resources/texture_cache.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::TextureCache;

// Builds a sheet from ready-made frame XML, which is inserted unescaped. With no texture given,
// the textureFileName key is left out and the cache has to derive the image from the sheet's own
// name, as popup.plist does with popup.png.
std::string sheet(int format, const std::string& frames, const std::string& texture = "") {
  std::string metadata =
      "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>";
  if (!texture.empty()) metadata += "<key>textureFileName</key><string>" + texture + "</string>";
  metadata += "</dict>";
  return "<plist><dict><key>frames</key><dict>" + frames + "</dict>" + metadata + "</dict></plist>";
}

// The live object count taken in SetUp must be reached again in TearDown, so a test has to release
// whatever it retains itself.
class SpriteFrameCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Objects still waiting in the pool from earlier work would inflate the baseline and then
    // vanish during the test, so they go first.
    engine::AutoreleasePool::current().drain();
    baseline_ = engine::Object::liveCount();
    files_.reset();
    files_.setSearchPaths({dir_.path()});
    ASSERT_TRUE(test::writePngHeader(dir_.file("popup.png"), 256, 128));
    ASSERT_TRUE(test::writePngHeader(dir_.file("atlas.png"), 64, 64));
    // Format 2 writes rectangles and sizes as brace strings. The frame of bad.png lacks its size
    // pair, so that entry cannot be read while its neighbour can.
    write("popup.plist",
          sheet(2,
                "<key>ok.png</key><dict><key>frame</key><string>{{0,0},{40,20}}</string>"
                "<key>offset</key><string>{1,-1}</string><key>rotated</key><true/>"
                "<key>sourceSize</key><string>{44,24}</string></dict>"
                "<key>bad.png</key><dict><key>frame</key><string>{{0,0}}</string></dict>"));
    // Format 0 gives the rectangle as four separate numbers and here has no original size.
    write("old.plist", sheet(0,
                             "<key>dot.png</key><dict><key>x</key><real>3</real><key>y</key>"
                             "<real>4</real><key>width</key><real>5</real><key>height</key>"
                             "<real>6</real></dict>",
                             "atlas.png"));
    // Format 3 uses other key names and lets a frame carry aliases.
    write("new.plist",
          sheet(3,
                "<key>cell.png</key><dict><key>textureRect</key><string>{{8,8},{16,16}}</string>"
                "<key>spriteSourceSize</key><string>{20,20}</string><key>aliases</key>"
                "<array><string>cell_alias.png</string></array></dict>",
                "atlas.png"));
    // Ends in the middle of the document, so parsing fails; noframes.plist parses but has no
    // frames dictionary.
    write("broken.plist", "<plist><dict><key>frames</key>");
    write("noframes.plist", "<plist><dict/></plist>");
    // The counters live in the singleton and would otherwise include loads from earlier tests.
    cache_.resetCounts();
  }
  void TearDown() override {
    // Frames hold textures, so both caches are emptied and the pool drained before counting; an
    // object still held by any of them would look like a leak.
    cache_.removeAll();
    TextureCache::getInstance().removeAllTextures();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Object::liveCount(), baseline_);
    files_.reset();
  }
  void write(const std::string& name, const std::string& text) {
    // A failed ASSERT returns only from this helper, so SetUp carries on, with the failure
    // recorded.
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir_.file(name), text));
  }

  test::TempDir dir_;
  engine::FileUtils& files_ = engine::FileUtils::getInstance();
  SpriteFrameCache& cache_ = SpriteFrameCache::getInstance();
  int baseline_ = 0;
};

TEST_F(SpriteFrameCacheTest, ReadsFramesOfEachFormat) {
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("popup.plist"));
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("old.plist"));
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("new.plist"));

  engine::SpriteFrame* ok = cache_.getSpriteFrameByName("ok.png");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getRect(), Rect(0, 0, 40, 20));
  EXPECT_TRUE(ok->isRotated());
  EXPECT_EQ(ok->getOffset(), engine::Vec2(1, -1));
  EXPECT_EQ(ok->getOriginalSize(), Size(44, 24));
  ASSERT_NE(ok->getTexture(), nullptr);  // popup.png, named after the sheet
  EXPECT_EQ(ok->getTexture()->getContentSize(), Size(256, 128));
  EXPECT_EQ(cache_.getSpriteFrameByName("bad.png"), nullptr);  // skipped, not fatal

  engine::SpriteFrame* dot = cache_.getSpriteFrameByName("dot.png");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->getRect(), Rect(3, 4, 5, 6));
  EXPECT_EQ(dot->getOriginalSize(), Size(5, 6));  // untrimmed size defaults to the rect's
  // The sheet says just atlas.png, but the texture is keyed by the resolved path.
  EXPECT_EQ(dot->getTexture()->getKey(), dir_.file("atlas.png"));

  engine::SpriteFrame* cell = cache_.getSpriteFrameByName("cell.png");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->getOriginalSize(), Size(20, 20));
  // An alias leads to the same frame object, not to a copy.
  EXPECT_EQ(cache_.getSpriteFrameByName("cell_alias.png"), cell);
}

TEST_F(SpriteFrameCacheTest, LoadsAndUnloadsAreCountedOncePerSheet) {
  EXPECT_TRUE(cache_.addSpriteFramesWithFile("popup.plist"));
  EXPECT_TRUE(cache_.addSpriteFramesWithFile("popup.plist"));  // loaded already: not read again
  // Both the full path and the short name identify a sheet; the short form is used further down.
  EXPECT_TRUE(cache_.isPlistLoaded(dir_.file("popup.plist")));
  EXPECT_EQ(cache_.plistLoads(), 1);
  EXPECT_FALSE(cache_.addSpriteFramesWithFile("missing.plist"));
  EXPECT_FALSE(cache_.addSpriteFramesWithFile("broken.plist"));
  EXPECT_FALSE(cache_.addSpriteFramesWithFile("noframes.plist"));
  // None of the three failed loads changes the counter or the set of loaded sheets.
  EXPECT_EQ(cache_.plistLoads(), 1);
  EXPECT_EQ(cache_.loadedPlistCount(), 1u);

  cache_.removeSpriteFramesFromFile("popup.plist");
  cache_.removeSpriteFramesFromFile("popup.plist");  // not loaded any more: nothing
  cache_.removeSpriteFramesFromFile("missing.plist");
  // Only the first removal found a loaded sheet, so the repeat and the unknown name add nothing.
  EXPECT_EQ(cache_.plistUnloads(), 1);
  EXPECT_EQ(cache_.getSpriteFrameByName("ok.png"), nullptr);
  EXPECT_FALSE(cache_.isPlistLoaded("popup.plist"));
  EXPECT_TRUE(cache_.addSpriteFramesWithFile("popup.plist"));
  EXPECT_EQ(cache_.plistLoads(), 2);
}

TEST_F(SpriteFrameCacheTest, SheetTexturesGoWhenTheirFramesAndSpritesDo) {
  TextureCache& textures = TextureCache::getInstance();
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("old.plist"));
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("new.plist"));
  engine::Texture* atlas = textures.getTextureForKey("atlas.png");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(textures.removeUnusedTextures(), 0u);  // held by the frames
  cache_.removeSpriteFramesFromFile("old.plist");
  EXPECT_EQ(textures.removeUnusedTextures(), 0u);  // new.plist's frames still hold it
  cache_.removeSpriteFramesFromFile("new.plist");
  // References still waiting in the pool would keep the texture in use, so they are dropped before
  // asking again.
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(textures.removeUnusedTextures(), 1u);
  // A lookup by key does not load: atlas.png is still on disk, yet nothing is returned.
  EXPECT_EQ(textures.getTextureForKey("atlas.png"), nullptr);
}

}  // namespace
