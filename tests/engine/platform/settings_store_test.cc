/*
 * Checks that settings keep their type, survive being read back from disk, and that bad lines do
 * no harm to good ones. The store is a shared instance, so each test opens it on a file in its own
 * temporary folder.
 */
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::SettingsStore;

TEST(SettingsStore, DefaultsWhenAbsentOrOfAnotherType) {
  test::TempDir dir;
  auto& store = SettingsStore::getInstance();
  store.open(dir.file("settings"));
  EXPECT_TRUE(store.getBool("Sound", true));
  EXPECT_EQ(store.getInt("language", 3), 3);
  store.setString("Port", "4000");
  EXPECT_EQ(store.getInt("Port", -1), -1);
}

TEST(SettingsStore, ValuesSurviveARestartOfTheStore) {
  test::TempDir dir;
  auto& store = SettingsStore::getInstance();
  store.open(dir.file("settings"));
  store.setBool("Sound", false);
  store.setInt("language", -2);
  store.setFloat("volume", 0.5f);
  // Tabs and line breaks are the file's own separators, so they must come back as text and not
  // split the entry.
  store.setString("odd key\t1", "line one\nline\\two");
  store.open(dir.file("settings"));
  EXPECT_FALSE(store.getBool("Sound", true));
  EXPECT_EQ(store.getInt("language", 0), -2);
  EXPECT_FLOAT_EQ(store.getFloat("volume", 0), 0.5f);
  EXPECT_EQ(store.getString("odd key\t1", ""), "line one\nline\\two");
  EXPECT_FALSE(engine::FileUtils::fileExists(dir.file("settings.tmp")));
}

TEST(SettingsStore, DamagedLinesAreSkipped) {
  test::TempDir dir;
  // Only the third line has a known type, a key and a value.
  ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir.file("settings"),
                                                     "garbage\nx\tk\tv\ni\tgood\t7\ns\tno-tab"));
  auto& store = SettingsStore::getInstance();
  store.open(dir.file("settings"));
  EXPECT_EQ(store.getInt("good", 0), 7);
  EXPECT_FALSE(store.contains("k"));
}

}  // namespace
