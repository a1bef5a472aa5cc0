/*
 * Checks the store as the manager owns it: its folder under the writable path, the index written
 * by pause(), and what a restart finds. Saved files reach the disk at once, while their entries
 * wait in memory for the index.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/cache/storage.h"
#include "tests/support/test_manager.h"

namespace {

namespace fs = std::filesystem;

TEST(ManagerCache, TheManagersStoreLivesInTheWritableFolderAndPauseWritesItsIndex) {
  test::ManagerEnv env;
  Storage& storage = env.manager().getStorage();
  EXPECT_EQ(storage.folder(), env.dir.path() + "/SuperStorage/");
  std::string path = storage.saveFile(Storage::cacheId("avatar/12"), "picture", 7, "3");
  ASSERT_FALSE(path.empty());
  EXPECT_FALSE(fs::exists(storage.indexPath()));  // in memory until the index is written

  env.manager().pause();
  EXPECT_TRUE(fs::exists(storage.indexPath()));

  // The store is fetched again after the restart, so version and file must come from the index
  // that pause() wrote.
  env.restart();
  Storage& again = env.manager().getStorage();
  EXPECT_EQ(again.getVersion(Storage::cacheId("avatar/12")), "3");
  EXPECT_TRUE(again.hasFile(Storage::cacheId("avatar/12")));
}

TEST(ManagerCache, EntriesNotWrittenBeforeARestartAreGone) {
  test::ManagerEnv env;
  std::string path = env.manager().getStorage().saveFile(5, "picture", 7, "1");
  ASSERT_TRUE(fs::exists(path));
  env.restart();
  EXPECT_EQ(env.manager().getStorage().getVersion(5), "-2");
  EXPECT_FALSE(fs::exists(path));  // unlisted, so removed at load
}

}  // namespace
