/*
 * Exercises whole-file reads and writes and folder creation and removal in a real temporary
 * folder. readFile returns a length and hands out a new array that the caller must free; for a
 * failure or an empty file the length is 0 and the pointer null. The folder tests check what is
 * left on disk as well as the returned value, above all that links are removed without following
 * them.
 */
#include "core/data/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
  char* data = nullptr;
  int length = entry::readFile(path, data);
  // Owns the array from here on, so it is freed with delete[] after the string has copied it; a
  // null pointer is fine here too.
  std::unique_ptr<char[]> owned(data);
  return length > 0 ? std::string(data, static_cast<size_t>(length)) : "";
}

TEST(Files, WriteThenReadGivesTheBytesBack) {
  test::TempDir dir;
  // The explicit length keeps the zero byte, where a plain literal would end.
  const std::string bytes("a\0b\xff", 4);
  ASSERT_TRUE(entry::writeFile(dir.file("f"), bytes.data(), 4));
  EXPECT_EQ(readAll(dir.file("f")), bytes);
  // Replacing leaves no temporary file behind.
  ASSERT_TRUE(entry::writeFile(dir.file("f"), "new", 3));
  EXPECT_EQ(readAll(dir.file("f")), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(Files, FailuresGiveNoBuffer) {
  test::TempDir dir;
  ASSERT_TRUE(entry::writeFile(dir.file("empty"), nullptr, 0));
  // Starts non-null so that the null checks below can fail if readFile leaves the pointer as it
  // was.
  char* data = reinterpret_cast<char*>(&dir);  // must be reset
  EXPECT_EQ(entry::readFile(dir.file("absent"), data), 0);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(entry::readFile(dir.file("empty"), data), 0);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(entry::readFile(dir.path(), data), 0);  // a folder
  EXPECT_EQ(data, nullptr);

  EXPECT_FALSE(entry::writeFile(dir.file("f"), "x", -1));
  EXPECT_FALSE(entry::writeFile(dir.file("f"), nullptr, 3));
  EXPECT_FALSE(entry::writeFile(dir.file("no/such/folder/f"), "x", 1));
  EXPECT_FALSE(fs::exists(dir.file("f")));
}

TEST(Files, CreateFolderMakesOwnerOnlyFoldersWithParents) {
  test::TempDir dir;
  const std::string nested = dir.file("a/b/c");
  ASSERT_TRUE(entry::createFolder(nested));
  EXPECT_TRUE(entry::createFolder(nested));  // existing is fine
  // The parent made on the way must be as private as the folder asked for; 0777 masks off the file
  // type bits.
  for (const std::string& path : {dir.file("a"), nested}) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << path;
  }
  ASSERT_TRUE(entry::writeFile(dir.file("file"), "x", 1));
  EXPECT_FALSE(entry::createFolder(dir.file("file")));
  EXPECT_FALSE(entry::createFolder(dir.file("file/sub")));
  EXPECT_FALSE(entry::createFolder(""));
}

TEST(Files, RemoveFolderDeletesTheTreeButNotWhatLinksPointTo) {
  test::TempDir dir;
  ASSERT_TRUE(entry::createFolder(dir.file("outside")));
  ASSERT_TRUE(entry::writeFile(dir.file("outside/keep"), "x", 1));
  ASSERT_TRUE(entry::createFolder(dir.file("tree/sub")));
  ASSERT_TRUE(entry::writeFile(dir.file("tree/sub/f"), "x", 1));
  fs::create_directory_symlink(dir.file("outside"), dir.file("tree/link"));
  fs::create_symlink(dir.file("outside/keep"), dir.file("tree/sub/file-link"));

  EXPECT_TRUE(entry::removeFolder(dir.file("tree")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("tree"))));
  EXPECT_TRUE(fs::exists(dir.file("outside/keep")));

  // A link to a folder given as the path is not a folder to empty.
  fs::create_directory_symlink(dir.file("outside"), dir.file("alias"));
  EXPECT_FALSE(entry::removeFolder(dir.file("alias")));
  EXPECT_TRUE(fs::exists(dir.file("outside/keep")));

  // A path that is not there counts as removed, unlike an existing file, which is refused.
  EXPECT_TRUE(entry::removeFolder(dir.file("never-made")));
  EXPECT_FALSE(entry::removeFolder(dir.file("outside/keep")));  // a file stays
  EXPECT_TRUE(fs::exists(dir.file("outside/keep")));
  EXPECT_FALSE(entry::removeFolder(""));
  EXPECT_FALSE(entry::removeFolder("/"));
  EXPECT_FALSE(entry::removeFolder("//"));
}

TEST(Files, RemoveFolderTakesNamesLiterally) {
  test::TempDir dir;
  // Characters a shell would act on are just part of the name.
  const std::string odd = dir.file("a b;$(touch x)*");
  ASSERT_TRUE(entry::createFolder(odd));
  // Run through a shell, the odd name would split at the space and hit this folder, and its $(...)
  // part would create x.
  ASSERT_TRUE(entry::createFolder(dir.file("a")));
  EXPECT_TRUE(entry::removeFolder(odd));
  EXPECT_FALSE(fs::exists(odd));
  EXPECT_TRUE(fs::exists(dir.file("a")));
  EXPECT_FALSE(fs::exists(dir.file("x")));
}

}  // namespace
