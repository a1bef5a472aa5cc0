#include <gtest/gtest.h>

#include <string>

#include "core/config/case_convert.h"
#include "core/config/language.h"
#include "engine/platform/file_utils.h"
#include "engine/text/utf.h"
#include "tests/support/test_manager.h"

namespace {

struct CaseCase {
  std::string lower;
  std::string upper;
};

TEST(CaseConversion, VietnameseLettersFollowTheFixtureTables) {
  test::ManagerEnv env;
  engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
  env.manager().loadConfig();
  ASSERT_FALSE(env.manager().getLangLower().empty());
  ASSERT_EQ(env.manager().getLangLower().size(), env.manager().getLangUpper().size());

  const CaseCase cases[] = {
      {"đồng ý", "ĐỒNG Ý"},
      {"tiến lên miền nam", "TIẾN LÊN MIỀN NAM"},
      {"ắằẳẵặ ưừứửữự ỳýỷỹỵ", "ẮẰẲẴẶ ƯỪỨỬỮỰ ỲÝỶỸỴ"},
      {"abc xyz 0-9 [@`{", "ABC XYZ 0-9 [@`{"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(entry::convertToUpper(c.lower), c.upper) << c.lower;
    EXPECT_EQ(entry::convertToLower(c.upper), c.lower) << c.upper;
  }
  // Each letter of one table maps to the letter at the same position of the other.
  const auto& lower = env.manager().getLangLower();
  const auto& upper = env.manager().getLangUpper();
  for (size_t i = 0; i < lower.size(); ++i) {
    std::string small = text::utf16ToUtf8(lower.substr(i, 1));
    std::string capital = text::utf16ToUtf8(upper.substr(i, 1));
    EXPECT_EQ(entry::convertToUpper(small), capital) << i;
    EXPECT_EQ(entry::convertToLower(capital), small) << i;
  }
}

TEST(CaseConversion, OtherCharactersAndBadBytesStay) {
  const std::u16string lower = u"đă";
  const std::u16string upper = u"ĐĂ";
  const CaseCase cases[] = {
      {"ß ÿ é", "ß ÿ é"},  // below 256 but not ASCII letters: unchanged
      {"жя 😀", "жя 😀"},    // not in the tables
      {"\xff"
       "a\xc3",
       "\xff"
       "A\xc3"},  // stray and cut bytes copied through
      {"\xc0\xaf"
       "b",
       "\xc0\xaf"
       "B"},  // an overlong form is not decoded
      {"\xed\xa0\x80"
       "đ",
       "\xed\xa0\x80"
       "Đ"},  // nor is an encoded surrogate
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(convertCase(c.lower, lower, upper, LetterCase::Upper), c.upper);
  }
  // Tables of unequal length: a letter without a partner stays.
  EXPECT_EQ(convertCase("đă", u"đă", u"Đ", LetterCase::Upper), "Đă");
}

TEST(CaseConversion, WithoutAManagerOnlyAsciiChanges) {
  EXPECT_EQ(entry::convertToUpper("abc đ"), "ABC đ");
  EXPECT_EQ(entry::convertToLower("ABC Đ"), "abc Đ");
  EXPECT_EQ(entry::getString(0, true), "");
}

}  // namespace
