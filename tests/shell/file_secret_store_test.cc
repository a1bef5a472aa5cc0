/*
 * Exercises FileSecretStore against real temporary folders: values put through one instance are
 * read back through another on the same folder, and the key file and sealed file behind it are
 * then inspected, altered or deleted to see how reads react. A value that cannot be read comes
 * back as nullopt, which keeps it apart from a stored empty string. Every test makes its own
 * TempDir, so no stored state passes between tests.
 */
#include "shell/file_secret_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::FileUtils;

// Gives 0 when stat fails, which matches neither 0600 nor 0700, so a missing file fails the mode
// checks.
mode_t modeOf(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(FileSecretStore, RoundTripAcrossInstances) {
  test::TempDir dir;
  {
    FileSecretStore store(dir.path());
    EXPECT_EQ(store.get("password"), std::nullopt);
    EXPECT_TRUE(store.put("password", "s3cret-one"));
    // The length 8 keeps the bytes past the NUL: four, the NUL, then three. This name begins with
    // "password", so the later remove also shows that names are matched whole.
    EXPECT_TRUE(store.put("password2", std::string("with\0nul", 8)));
    EXPECT_TRUE(store.put("empty", ""));
    EXPECT_TRUE(store.put("password", "second"));
  }
  FileSecretStore store(dir.path());
  EXPECT_EQ(store.get("password"), "second");
  EXPECT_EQ(store.get("password2"), std::string("with\0nul", 8));
  EXPECT_EQ(store.get("empty"), "");
  EXPECT_TRUE(store.remove("password"));
  // Removing a name that was not stored counts as success.
  EXPECT_TRUE(store.remove("never there"));
  EXPECT_EQ(store.get("password"), std::nullopt);
  EXPECT_EQ(store.get("password2"), std::string("with\0nul", 8));
}

TEST(FileSecretStore, FilesAreOwnerOnlyAndHoldNoPlainText) {
  test::TempDir dir;
  FileSecretStore store(dir.file("nested/folder"));
  ASSERT_TRUE(store.put("password", "hunter2-plain"));
  EXPECT_EQ(modeOf(store.keyPath()), 0600u);
  EXPECT_EQ(modeOf(store.sealedPath()), 0600u);
  EXPECT_EQ(modeOf(dir.file("nested/folder")), 0700u);
  auto sealed = FileUtils::readFile(store.sealedPath());
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->find("hunter2"), std::string::npos);
  EXPECT_EQ(sealed->find("password"), std::string::npos);
  EXPECT_EQ(FileUtils::readFile(store.keyPath())->size(), 32u);
  EXPECT_FALSE(FileUtils::fileExists(store.sealedPath() + ".tmp"));

  // A widened key file is put back to owner-only when next read.
  ASSERT_EQ(::chmod(store.keyPath().c_str(), 0644), 0);
  EXPECT_EQ(store.get("password"), "hunter2-plain");
  EXPECT_EQ(modeOf(store.keyPath()), 0600u);
}

TEST(FileSecretStore, EveryAlteredOrCutFileReadsAsEmpty) {
  test::TempDir dir;
  FileSecretStore store(dir.path());
  ASSERT_TRUE(store.put("password", "abc"));
  const std::string good = *FileUtils::readFile(store.sealedPath());

  // Flips the lowest bit of one byte at a time, so damage at any position has to be noticed.
  for (size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0x01);
    ASSERT_TRUE(FileUtils::writeFileAtomically(store.sealedPath(), bad));
    EXPECT_EQ(store.get("password"), std::nullopt) << "byte " << i;
  }
  // Stops one short of good.size(), since the full length is the valid file.
  for (size_t length = 0; length < good.size(); ++length) {
    ASSERT_TRUE(FileUtils::writeFileAtomically(store.sealedPath(), good.substr(0, length)));
    EXPECT_EQ(store.get("password"), std::nullopt) << "length " << length;
  }
  ASSERT_TRUE(FileUtils::writeFileAtomically(store.sealedPath(), good + "x"));
  EXPECT_EQ(store.get("password"), std::nullopt);

  // The original bytes read correctly again, so the failed reads did not replace the key.
  ASSERT_TRUE(FileUtils::writeFileAtomically(store.sealedPath(), good));
  EXPECT_EQ(store.get("password"), "abc");

  // After damage the next put starts a fresh file.
  ASSERT_TRUE(FileUtils::writeFileAtomically(store.sealedPath(), "garbage"));
  EXPECT_TRUE(store.put("password2", "new"));
  EXPECT_EQ(store.get("password2"), "new");
  EXPECT_EQ(store.get("password"), std::nullopt);
}

TEST(FileSecretStore, ADamagedOrForeignKeyReadsAsEmpty) {
  test::TempDir dir;
  test::TempDir other;
  FileSecretStore store(dir.path());
  FileSecretStore otherStore(other.path());
  ASSERT_TRUE(store.put("password", "abc"));
  ASSERT_TRUE(otherStore.put("x", "y"));

  // Sealed under another installation's key.
  const std::string sealed = *FileUtils::readFile(store.sealedPath());
  ASSERT_TRUE(FileUtils::writeFileAtomically(otherStore.sealedPath(), sealed));
  EXPECT_EQ(otherStore.get("password"), std::nullopt);

  const std::string key = *FileUtils::readFile(store.keyPath());
  // Lengths 0, 31 and 33, around the 32 bytes of a real key.
  for (const std::string& badKey : {std::string(), key.substr(0, 31), key + "!"}) {
    ASSERT_TRUE(FileUtils::writeFileAtomically(store.keyPath(), badKey));
    EXPECT_EQ(store.get("password"), std::nullopt) << badKey.size();
  }
  ASSERT_EQ(::unlink(store.keyPath().c_str()), 0);
  EXPECT_EQ(store.get("password"), std::nullopt);
  // The file sealed under the lost key is still there, and put must succeed regardless.
  EXPECT_TRUE(store.put("password", "again"));
  EXPECT_EQ(store.get("password"), "again");
}

}  // namespace
