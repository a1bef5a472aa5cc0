/*
 * Checks how sprite sheets are shared between ResourceHelper owners: a use count per plist, raised
 * once by an owner however often it loads the sheet, and a later sweep that unloads sheets whose
 * count is zero. Dropping a use lowers the count but leaves the sheet in the cache, so taking it
 * again costs no read. The sweep runs when forced, or once more than ten sheets are counted. The
 * fixture writes real plist and PNG files to a temporary directory and reads the sprite frame
 * cache's load and unload counters to see what happened.
 */
#include "ui/resource/resource_helper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/file_utils.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "tests/support/engine_reset.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_env.h"
#include "ui/touch/touch_control.h"

namespace {

using engine::SpriteFrameCache;

class ResourceHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    auto& files = engine::FileUtils::getInstance();
    files.reset();
    // The plist names in the tests are relative, so they resolve through this search path to the
    // files written below.
    files.setSearchPaths({dir_.path()});
    // Twelve sheets, so that a test can get past the limit of ten counted ones.
    for (int i = 0; i < 12; ++i) writeSheet(name(i));
    writeSheet("popup");
    // Counting starts here, so the load and unload totals cover the test body alone.
    cache().resetCounts();
  }
  void TearDown() override {
    test::resetEngine();
    // dir_ is destroyed after TearDown, so the file utils are reset while the directory they were
    // pointed at still exists.
    engine::FileUtils::getInstance().reset();
  }

  static std::string name(int i) { return "sheet" + std::to_string(i); }
  static SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }

  // "<base>.plist" with one frame "<base>_a.png" on "<base>.png".
  void writeSheet(const std::string& base) {
    // A failed ASSERT leaves writeSheet but not SetUp; the test is still reported as failed.
    ASSERT_TRUE(test::writePngHeader(dir_.file(base + ".png"), 64, 64));
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // plist is complete before a test loads it.
    std::ofstream(dir_.file(base + ".plist"))
        << "<plist><dict><key>frames</key><dict><key>" << base
        << "_a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict></dict>"
           "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
  }

  test::TempDir dir_;
};

TEST_F(ResourceHelperTest, SharedSheetLoadsOnceAndUnloadsAtTheSweepAfterItsLastOwner) {
  // On the heap, so that one owner can be destroyed in the middle of the test while the other
  // lives on.
  auto first = std::make_unique<ResourceHelper>();
  ResourceHelper second;
  first->loadPlist("popup.plist");
  first->loadPlist("popup.plist");  // the same owner again: no second use
  second.loadPlist("popup.plist");
  EXPECT_EQ(cache().plistLoads(), 1);
  // Three loads by two owners make two uses.
  EXPECT_EQ(ResourceHelper::useCount("popup.plist"), 2);
  EXPECT_NE(cache().getSpriteFrameByName("popup_a.png"), nullptr);
  engine::AutoreleasePool::current().drain();  // as the end of a frame does

  // One owner gone: the other still uses it, so even a forced sweep keeps it.
  first.reset();
  EXPECT_EQ(ResourceHelper::useCount("popup.plist"), 1);
  ResourceHelper::freePlistIfNeed(true);
  EXPECT_TRUE(cache().isPlistLoaded("popup.plist"));
  EXPECT_EQ(cache().plistUnloads(), 0);

  // The last owner drops it: few sheets counted, so it stays until the next forced sweep.
  second.freePlist("popup.plist");
  EXPECT_TRUE(second.plists().empty());
  EXPECT_EQ(ResourceHelper::useCount("popup.plist"), 0);
  // The drop to zero leaves released() true; the sweep below turns it back to false.
  EXPECT_TRUE(ResourceHelper::released());
  EXPECT_TRUE(cache().isPlistLoaded("popup.plist"));

  // Besides the frames, the sweep must forget the sheet's own entry, or countedPlists() would keep
  // growing towards the limit.
  ResourceHelper::freePlistIfNeed(true);
  EXPECT_FALSE(cache().isPlistLoaded("popup.plist"));
  EXPECT_EQ(cache().getSpriteFrameByName("popup_a.png"), nullptr);
  EXPECT_EQ(cache().plistUnloads(), 1);
  EXPECT_EQ(ResourceHelper::countedPlists(), 0u);
  EXPECT_FALSE(ResourceHelper::released());
  // The sheet's texture had no other user.
  EXPECT_EQ(engine::TextureCache::getInstance().textureCount(), 0u);
}

// The count goes 1, 0, 1 with no sweep between, so the sheet read the first time serves the second
// load too.
TEST_F(ResourceHelperTest, TakenAgainBeforeTheSweepItIsNeitherReadAgainNorUnloaded) {
  ResourceHelper owner;
  owner.loadPlist("popup.plist");
  owner.freePlist("popup.plist");
  owner.loadPlist("popup.plist");
  EXPECT_EQ(ResourceHelper::useCount("popup.plist"), 1);
  ResourceHelper::freePlistIfNeed(true);
  EXPECT_TRUE(cache().isPlistLoaded("popup.plist"));
  EXPECT_EQ(cache().plistLoads(), 1);
  EXPECT_EQ(cache().plistUnloads(), 0);
}

TEST_F(ResourceHelperTest, UnforcedSweepWaitsForMoreThanTenCountedSheets) {
  ResourceHelper owner;
  ResourceHelper other;
  for (int i = 0; i < 8; ++i) owner.loadPlist(name(i) + ".plist");
  owner.freePlist(name(0) + ".plist");
  // Eight sheets are counted, the dropped one included since it stays counted until swept; 8 is
  // not more than 10, so nothing is unloaded.
  ResourceHelper::freePlistIfNeed(false);
  EXPECT_TRUE(cache().isPlistLoaded(name(0) + ".plist"));
  ResourceHelper::freePlistIfNeed(true);
  EXPECT_FALSE(cache().isPlistLoaded(name(0) + ".plist"));
  EXPECT_EQ(cache().loadedPlistCount(), 7u);

  // 11 counted: the drop itself sweeps.
  for (int i = 8; i < 12; ++i) other.loadPlist(name(i) + ".plist");
  // 7 left after the forced sweep plus sheets 8 to 11. The steps below depend on this number,
  // hence the ASSERT.
  ASSERT_EQ(ResourceHelper::countedPlists(), 11u);
  other.freePlist(name(11) + ".plist");
  EXPECT_FALSE(cache().isPlistLoaded(name(11) + ".plist"));
  EXPECT_EQ(ResourceHelper::countedPlists(), 10u);
  // 10 counted: a drop waits again.
  other.freePlist(name(10) + ".plist");
  EXPECT_TRUE(cache().isPlistLoaded(name(10) + ".plist"));
}

TEST_F(ResourceHelperTest, EmptyNameOrDestructionDropsEveryUseOfTheOwner) {
  ResourceHelper keeper;
  keeper.loadPlist(name(0) + ".plist");
  {
    ResourceHelper owner;
    for (int i = 0; i < 3; ++i) owner.loadPlist(name(i) + ".plist");
    // An empty name drops the owner's three uses at once. Sheet 0 goes from 2 to 1 because the
    // keeper's use is not the owner's to drop.
    owner.freePlist("");
    EXPECT_TRUE(owner.plists().empty());
    EXPECT_EQ(ResourceHelper::useCount(name(0) + ".plist"), 1);
    EXPECT_EQ(ResourceHelper::useCount(name(1) + ".plist"), 0);
    // Taken again so that the destructor at the end of the block has a use to give back.
    owner.loadPlist(name(1) + ".plist");
  }
  EXPECT_EQ(ResourceHelper::useCount(name(1) + ".plist"), 0);
  ResourceHelper::freePlistIfNeed(true);
  EXPECT_EQ(cache().loadedPlistCount(), 1u);
  EXPECT_TRUE(cache().isPlistLoaded(name(0) + ".plist"));
}

TEST_F(ResourceHelperTest, FreeingASheetTheOwnerNeverUsedLeavesOtherCountsAlone) {
  ResourceHelper user;
  ResourceHelper stranger;
  user.loadPlist("popup.plist");
  // The stranger holds no use of this sheet, so its drop must not lower the count that keeps the
  // sheet loaded for the user.
  stranger.freePlist("popup.plist");
  EXPECT_EQ(ResourceHelper::useCount("popup.plist"), 1);
  ResourceHelper::freePlistIfNeed(true);
  EXPECT_TRUE(cache().isPlistLoaded("popup.plist"));
}

// A use is counted even when nothing could be loaded, so load and drop stay paired; the sweep then
// has to remove an entry that has no frames behind it.
TEST_F(ResourceHelperTest, MissingSheetCountsWithoutFrames) {
  ResourceHelper owner;
  owner.loadPlist("missing.plist");
  EXPECT_EQ(ResourceHelper::useCount("missing.plist"), 1);
  EXPECT_EQ(cache().loadedPlistCount(), 0u);
  owner.freePlist("missing.plist");
  ResourceHelper::freePlistIfNeed(true);
  EXPECT_EQ(ResourceHelper::countedPlists(), 0u);
}

// Every touch control owns the sheets it loads; a screen's pause sweeps the unused ones.
TEST_F(ResourceHelperTest, ControlsOwnTheirSheetsAndAScreenPauseSweeps) {
  {
    engine::Ref<TouchControl> page = TouchControl::create();
    page->loadPlist("popup.plist");
    page->loadPlist(name(0) + ".plist");
    EXPECT_EQ(ResourceHelper::useCount("popup.plist"), 1);
  }
  // The page gives up its uses when it is destroyed, and the pool can keep it beyond the block, so
  // it is drained before the counts are read.
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(ResourceHelper::useCount("popup.plist"), 0);
  EXPECT_TRUE(cache().isPlistLoaded("popup.plist"));

  engine::Ref<uitest::TestScreen> screen = uitest::TestScreen::create();
  screen->loadPlist(name(1) + ".plist");
  // Three sheets are counted, far below the limit, so the pause must sweep as a forced call does.
  // Sheet 1 survives because the screen itself uses it.
  screen->onPause();
  EXPECT_FALSE(cache().isPlistLoaded("popup.plist"));
  EXPECT_FALSE(cache().isPlistLoaded(name(0) + ".plist"));
  EXPECT_TRUE(cache().isPlistLoaded(name(1) + ".plist"));
}

}  // namespace
