/*
 * Checks how a language file is applied, how a language is chosen by index, and what text look-ups
 * return for good and odd files. The manager loads or is handed the file, loadLanguage() selects a
 * name and can apply its texts, and the entry functions read the result. The chosen index is kept
 * in the settings store, which is how it outlasts a restart.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/language.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"
#include "tests/support/test_manager.h"

namespace {

class Language : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
    env.manager().loadConfig();
  }

  test::ManagerEnv env;
};

TEST_F(Language, TheFixtureLoadsWithItsDefaultLanguage) {
  EXPECT_EQ(env.manager().language().name(), "vi");
  EXPECT_EQ(env.manager().language().index(), 0);
  EXPECT_EQ(env.manager().language().textCount(), 312);
  EXPECT_EQ(entry::getString(0), "Đồng ý");
  EXPECT_EQ(entry::getString(35), "Đăng xuất");
  EXPECT_EQ(entry::getString(0, true), "ĐỒNG Ý");
  EXPECT_EQ(engine::SettingsStore::getInstance().getInt("language", -1), 0);
}

TEST_F(Language, TextsOutsideTheTableAreEmpty) {
  for (int id : {36, 99999, -1, -99999}) EXPECT_EQ(entry::getString(id), "") << id;
}

TEST_F(Language, TheIndexIsTakenModuloTheNamesAndStored) {
  struct Case {
    int index;
    int selected;
    const char* name;
    const char* text0;
  };
  // With two names 5 becomes 1 and 4 becomes 0. In C++ -1 % 2 is -1, so a negative index needs
  // wrapping before it can select a name.
  const Case cases[] = {
      {1, 1, "en", "OK"}, {5, 1, "en", "OK"}, {4, 0, "vi", "Đồng ý"}, {-1, 1, "en", "OK"}};
  for (const auto& c : cases) {
    env.manager().loadLanguage(c.index, true);
    EXPECT_EQ(env.manager().language().index(), c.selected) << c.index;
    EXPECT_EQ(env.manager().language().name(), c.name) << c.index;
    EXPECT_EQ(entry::getString(0), c.text0) << c.index;
    // The reduced index is stored, not the one passed in. No case expects -9, so a setting that
    // was never written fails the check.
    EXPECT_EQ(engine::SettingsStore::getInstance().getInt("language", -9), c.selected);
  }
}

TEST_F(Language, WithoutApplyOnlyTheNameChanges) {
  // The name switches at once, while the texts stay in the earlier language until one is applied.
  env.manager().loadLanguage(1, false);
  EXPECT_EQ(env.manager().language().name(), "en");
  EXPECT_EQ(entry::getString(0), "Đồng ý");
}

TEST_F(Language, TheStoredLanguageIsUsedAfterARestart) {
  env.manager().loadLanguage(1, true);
  env.restart();
  env.manager().loadConfig();
  EXPECT_EQ(env.manager().language().name(), "en");
  EXPECT_EQ(entry::getString(1), "Cancel");
}

TEST(LanguageFile, ThreeNamesAndAnIndexOfFive) {
  test::ManagerEnv env;
  Obj* file = Obj::parse(R"({"order":["a","b","c"],"a":["A"],"b":["B"],"c":["C"],"version":1})");
  env.manager().applyLanguageFile(file);
  // The texts are read after this release, so the manager cannot depend on the caller keeping the
  // file.
  file->release();
  EXPECT_EQ(entry::getString(0), "B");
  env.manager().loadLanguage(5, true);
  EXPECT_EQ(env.manager().language().index(), 2);
  EXPECT_EQ(engine::SettingsStore::getInstance().getInt("language", -1), 2);
  EXPECT_EQ(entry::getString(0), "C");
}

TEST(LanguageFile, OddFilesGiveEmptyTextsNeverACrash) {
  const char* files[] = {
      R"({})",
      R"({"order":[]})",
      R"({"order":"vi","vi":["x"]})",
      R"({"order":["vi"],"vi":"not a list"})",
      R"({"order":["vi"],"vi":[1,null,{"a":1}],"lower":"!!","upper":7})",
      R"([1,2])",
  };
  // A new environment per file keeps texts and the stored index of one case out of the next.
  for (const char* text : files) {
    test::ManagerEnv env;
    Obj* file = Obj::parse(text);
    env.manager().applyLanguageFile(file);
    file->release();
    // The files without names leave nothing to take the index modulo of, and a remainder by zero
    // is undefined in C++.
    env.manager().loadLanguage(3, true);
    for (int id : {0, 1, 2}) EXPECT_EQ(entry::getString(id, true), "") << text;
    EXPECT_EQ(entry::convertToUpper("abc"), "ABC") << text;
  }
}

TEST(LanguageFile, AMissingFileLeavesNoTexts) {
  test::ManagerEnv env;
  // The temporary folder holds no language file, so loadConfig() has to cope with a failed read.
  engine::FileUtils::getInstance().setResourceRoot(env.dir.path());
  env.manager().loadConfig();
  EXPECT_EQ(env.manager().language().textCount(), 0);
  EXPECT_EQ(entry::getString(0), "");
}

}  // namespace
