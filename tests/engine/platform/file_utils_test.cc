/*
 * Checks how file names resolve through the search paths and their cache, and how writing a file
 * replaces the old one. The file helper is a shared instance, so the fixture resets it around each
 * test and points its resource root at a temporary folder, where the relative paths a and b are
 * found.
 */
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance().reset();
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(dir.file("b/x.txt"), "from b"));
    FileUtils::getInstance().setResourceRoot(dir.path());
  }
  void TearDown() override { FileUtils::getInstance().reset(); }
  test::TempDir dir;
};

TEST_F(FileUtilsTest, SearchPathsResolveInOrderAndCacheIsPurgedOnChange) {
  auto& files = FileUtils::getInstance();
  files.setSearchPaths({"a", "b"});
  EXPECT_EQ(files.getStringFromFile("x.txt"), "from b");
  ASSERT_TRUE(FileUtils::writeFileAtomically(dir.file("a/x.txt"), "from a"));
  // Cached until the paths change.
  EXPECT_EQ(files.getStringFromFile("x.txt"), "from b");
  // The folder a was already first, so the new answer comes from the emptied cache and not from a
  // changed order.
  files.addSearchPath("a", true);
  EXPECT_EQ(files.getStringFromFile("x.txt"), "from a");
}

TEST_F(FileUtilsTest, MissingNamesGiveEmptyResults) {
  auto& files = FileUtils::getInstance();
  files.setSearchPaths({"a"});
  EXPECT_EQ(files.fullPathForFilename("nothing"), "");
  // No value rather than an empty string, so a missing file can be told from an empty one.
  EXPECT_FALSE(files.getStringFromFile("nothing").has_value());
  EXPECT_FALSE(files.isFileExist(""));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFile) {
  std::string path = dir.file("f");
  ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first, longer"));
  ASSERT_TRUE(FileUtils::writeFileAtomically(path, "second"));
  EXPECT_EQ(FileUtils::readFile(path), "second");
  EXPECT_FALSE(FileUtils::writeFileAtomically(dir.file("no/such/folder/f"), "x"));
}

TEST_F(FileUtilsTest, AtomicWriteNeverWritesThroughALinkAtItsTemporaryName) {
  const std::string outside = dir.file("outside");
  ASSERT_TRUE(FileUtils::writeFileAtomically(outside, "keep me"));
  const std::string path = dir.file("g");
  // A writer that followed this link would overwrite the outside file.
  std::filesystem::create_symlink(outside, path + ".tmp");
  ASSERT_TRUE(FileUtils::writeFileAtomically(path, "mine"));
  EXPECT_EQ(FileUtils::readFile(path), "mine");
  EXPECT_EQ(FileUtils::readFile(outside), "keep me");
  // Looks at the link itself; a plain exists would follow it to the outside file.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".tmp")));
}

}  // namespace
