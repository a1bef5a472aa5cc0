/*
 * Checks how sprites and nine-slice panels take their size from the image they show, and how
 * textures are shared and released. The fixture offers two images as files and a third, with a
 * frame cut from it, through the registry and the frame cache. Each test also serves as a leak
 * check: the number of live engine objects must return to the value taken in SetUp once the pool
 * and the caches are emptied.
 */
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include "engine/platform/file_utils.h"
#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/dump.h"
#include "engine/scene/nine_slice_sprite.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::TextureCache;

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Objects still waiting in the pool from earlier must go before the count is taken. Otherwise
    // they would raise the baseline, and the count in TearDown would fall short of it.
    engine::AutoreleasePool::current().drain();
    baseline_ = engine::Object::liveCount();
    engine::FileUtils::getInstance().reset();
    engine::FileUtils::getInstance().setSearchPaths({dir_.path()});
    ASSERT_TRUE(test::writePngHeader(dir_.file("big.png"), 200, 400));
    ASSERT_TRUE(test::writePngHeader(dir_.file("small.png"), 20, 10));
    // No file is written for the sheet; its size comes from the registry alone.
    engine::ImageRegistry::getInstance().add("sheet.png", Size(512, 512));
    // The frame covers 30 x 20 at (10, 10) in the sheet, but stands for an image of 32 x 24 before
    // trimming. The two sizes differ so that the tests can tell which one is used.
    engine::Ref<SpriteFrame> frame =
        SpriteFrame::create(TextureCache::getInstance().addImage("sheet.png"), Rect(10, 10, 30, 20),
                            false, {}, Size(32, 24));
    engine::SpriteFrameCache::getInstance().addSpriteFrame(frame.get(), "icon.png");
  }
  void TearDown() override {
    // Pool, frames and textures all hold objects, so each is emptied before the count is compared.
    engine::AutoreleasePool::current().drain();
    engine::SpriteFrameCache::getInstance().removeAll();
    TextureCache::getInstance().removeAllTextures();
    EXPECT_EQ(engine::Object::liveCount(), baseline_);
    engine::ImageRegistry::getInstance().clear();
    engine::FileUtils::getInstance().reset();
  }
  template <typename T>
  using Ref = engine::Ref<T>;
  test::TempDir dir_;
  int baseline_ = 0;
};

TEST_F(SpriteTest, SizeFollowsTheImageShown) {
  Sprite* sprite = Sprite::create("big.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(200, 400));
  sprite->setPosition(5, 6);
  sprite->setScale(2);
  EXPECT_TRUE(sprite->setTexture("small.png"));
  EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(5, 6));
  EXPECT_EQ(sprite->getScale(), 2);
  EXPECT_TRUE(sprite->setSpriteFrame("icon.png"));
  EXPECT_EQ(sprite->getContentSize(), Size(32, 24));  // the untrimmed size
  EXPECT_EQ(sprite->getTextureRect(), Rect(10, 10, 30, 20));
  // A failed change returns false and leaves the sprite showing its last image, as the name below
  // confirms.
  EXPECT_FALSE(sprite->setTexture("missing.png"));
  EXPECT_FALSE(sprite->setSpriteFrame("missing.png"));
  EXPECT_EQ(sprite->getImageName(), "icon.png");
  // Choosing a rectangle directly also sets the content size, here from 32 x 24 to 5 x 5.
  sprite->setTextureRect(Rect(0, 0, 5, 5));
  EXPECT_EQ(sprite->getContentSize(), Size(5, 5));

  EXPECT_EQ(Sprite::create("missing.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
  EXPECT_TRUE(Sprite::create()->isEmpty());
  EXPECT_EQ(engine::dumpTree(*Sprite::createWithSpriteFrameName("icon.png")),
            "Sprite pos=(0,0) size=(32,24) frame=\"icon.png\"\n");
}

TEST_F(SpriteTest, TexturesAreSharedByPathAndDroppedWhenUnused) {
  TextureCache& cache = TextureCache::getInstance();
  size_t before = cache.textureCount();
  Ref<Sprite> a = Sprite::create("big.png");
  Ref<Sprite> b = Sprite::create(dir_.file("big.png"));  // same full path, same texture
  EXPECT_EQ(a->getTexture(), b->getTexture());
  EXPECT_EQ(cache.textureCount(), before + 1);
  EXPECT_EQ(a->getTexture()->referenceCount(), 3);  // the cache and two sprites

  // The pool still has its own hold on both sprites. Without this drain, resetting a and b would
  // not destroy them, and the texture would stay in use.
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(cache.removeUnusedTextures(), 0u);  // the sheet is held by its frame, big.png by a, b
  a.reset();
  EXPECT_EQ(cache.removeUnusedTextures(), 0u);
  b.reset();
  // With both sprites gone only the cache holds big.png, so exactly one texture is removed.
  EXPECT_EQ(cache.removeUnusedTextures(), 1u);
  EXPECT_EQ(cache.getTextureForKey("big.png"), nullptr);
  EXPECT_NE(cache.getTextureForKey("sheet.png"), nullptr);
}

TEST_F(SpriteTest, NineSliceKeepsItsSizeWhenReskinned) {
  auto* panel = engine::NineSliceSprite::create("small.png", Rect(5, 2, 10, 6));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getContentSize(), Size(20, 10));
  // From here on the panel has a size of its own, which later image changes must not replace.
  panel->setPreferredSize(Size(100, 50));
  EXPECT_TRUE(panel->setSpriteFrameName("icon.png"));
  EXPECT_EQ(panel->getContentSize(), Size(100, 50));
  EXPECT_EQ(panel->getOriginalSize(), Size(32, 24));
  EXPECT_TRUE(panel->setImageFile("small.png"));
  EXPECT_EQ(panel->getContentSize(), Size(100, 50));
  EXPECT_FALSE(panel->setImageFile("missing.png"));

  // Caps: left 5, right 20 - 15 = 5, top 2, bottom 10 - 8 = 2.
  auto slices = panel->getSliceRects();
  EXPECT_EQ(slices[0], Rect(0, 0, 5, 2));
  // The centre is what the caps leave: 100 - 5 - 5 = 90 wide and 50 - 2 - 2 = 46 high. Slices run
  // row by row, so index 8 is the last corner, at (100 - 5, 50 - 2).
  EXPECT_EQ(slices[4], Rect(5, 2, 90, 46));
  EXPECT_EQ(slices[8], Rect(95, 48, 5, 2));
  panel->setPreferredSize(Size(5, 50));  // narrower than both caps: they share the width
  slices = panel->getSliceRects();
  // The caps want 5 + 5 = 10 but only 5 is there, so each gets 2.5 and the centre gets 0. The
  // height still has room and keeps its 46.
  EXPECT_EQ(slices[3], Rect(0, 2, 2.5f, 46));
  EXPECT_EQ(slices[4].size.width, 0);

  auto* empty = engine::NineSliceSprite::create();
  EXPECT_TRUE(empty->setSpriteFrameName("icon.png"));
  EXPECT_EQ(empty->getContentSize(), Size(32, 24));  // an empty one takes the image's size
  // With no insets given, the centre is the middle third of the image: 32 / 3 wide and 24 / 3 = 8
  // high.
  EXPECT_EQ(empty->getCapInsets(), Rect(32.f / 3, 8, 32.f / 3, 8));
  EXPECT_EQ(engine::NineSliceSprite::create("missing.png"), nullptr);
}

}  // namespace
