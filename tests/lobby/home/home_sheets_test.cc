// The fixture bundle's home sheets, found as the host finds them: every frame the home screen
// and its banner ask for is there, on a texture.
#include <gtest/gtest.h>

#include "engine/platform/file_utils.h"
#include "engine/resources/sprite_frame_cache.h"
#include "lobby/games/game_ids.h"
#include "lobby/games/game_images.h"
#include "lobby/tickers/ticker_images.h"
#include "tests/support/engine_reset.h"

namespace {

// Loads two sprite sheets from the bundle directory and asks for their frames by name. The fixture
// points the file lookup at the bundle before each test; the test then fills the shared frame
// cache and queries it, so an image that was renamed or dropped shows up as a missing frame.
class HomeSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    auto& files = engine::FileUtils::getInstance();
    // The file utility is one shared instance, so it is reset before the root and search paths are
    // set, and again in TearDown.
    files.reset();
    files.setResourceRoot(VEXMORA_BUNDLE_DIR);
    files.setSearchPaths({"data.bundle", "image.bundle/public", "image.bundle/1280"});
  }
  void TearDown() override {
    engine::FileUtils::getInstance().reset();
    test::resetEngine();
  }
};

TEST_F(HomeSheets, EveryGameIconAndHomeFrameLoadsOnItsTexture) {
  auto& frames = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("homes.plist"));
  ASSERT_TRUE(frames.addSpriteFramesWithFile("icons.plist"));
  for (const games::GameRow& row : games::gameRows()) {
    EXPECT_TRUE(games::hasGameIconFrame(row.id)) << "game " << row.id;
  }
  namespace img = entry::ImageName;
  for (const char* name :
       {"home_bg_icongame.png", "home_bg_nc.png", "home_iconmenu.png", "home_icon_loalang.png",
        "home_icon_thongbao.png", "home_icon_trochuyen.png", "home_icon_xephang.png",
        "home_icontrogiup.png", "12year.png", "line.png", img::IMG_ADS_VIEW,
        img::IMG_HOME_HEADER2_3_0, img::IMG_HOME_HEADER2_3_1}) {
    engine::SpriteFrame* frame = frames.getSpriteFrameByName(name);
    // Stops at the first missing name, since the next line dereferences the frame; a missing
    // texture is recorded and the loop goes on.
    ASSERT_NE(frame, nullptr) << name;
    EXPECT_NE(frame->getTexture(), nullptr) << name;
  }
}

}  // namespace
