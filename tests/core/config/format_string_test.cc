/*
 * Checks the templates that turn a pattern and typed arguments into a text. formatTemplate() takes
 * the pattern itself, while formatString() first looks it up by text id, so the fixture loads the
 * bundled language before each test. Expected texts are those of the default language.
 */
#include "core/config/format_string.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "tests/support/test_manager.h"

namespace {

class FormatString : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
    env.manager().loadConfig();
  }

  test::ManagerEnv env;
};

struct TemplateCase {
  const char* pattern;
  std::vector<FormatArg> args;
  const char* expected;
};

TEST_F(FormatString, TemplatesTakeTypedArgumentsInOrder) {
  // There is no escape for a percent sign: in "%%d" the first one is copied and "%d" takes the 3,
  // giving "%3". "%x" accepts a TextId and no plain number, and unsigned values above the signed
  // 64-bit maximum are capped there.
  const TemplateCase cases[] = {
      {"%s and %d", {"An", 5}, "An and 5"},
      {"no placeholders", {"ignored", 1}, "no placeholders"},
      {"100%", {}, "100%"},
      {"%%d", {3}, "%3"},
      {"%q %S %D %", {1}, "%q %S %D %"},
      {"%d %d %d", {-7, 9000000000LL, LLONG_MIN}, "-7 9000000000 -9223372036854775808"},
      {"max %d", {ULLONG_MAX}, "max 9223372036854775807"},
      {"[%s]", {std::string("")}, "[]"},
      {"%x!", {TextId{17}}, "Phỏm!"},
      {"%x!", {TextId{5000}}, "!"},
      // A placeholder with no argument left is written as it stands.
      {"%s got %d", {"An"}, "An got %d"},
      {"%s %d %x", {}, "%s %d %x"},
      // A mismatched argument is used up and its placeholder written as it stands.
      {"%d then %s", {"An", "Binh"}, "%d then Binh"},
      {"%s %d", {5, "An"}, "%s %d"},
      {"%x", {17}, "%x"},
      {"%d", {TextId{1}}, "%d"},
      {"%s", {TextId{1}}, "%s"},
      // An inserted text is not read as a template again.
      {"%s", {"%d %s %x"}, "%d %s %x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatTemplate(c.pattern, c.args), c.expected) << c.pattern;
  }
}

TEST_F(FormatString, TextIdsAreLookedUp) {
  EXPECT_EQ(formatString(11, "An"), "Chào mừng An!");
  EXPECT_EQ(formatString(13, "An", 5), "Bạn được An tặng 5 vàng");
  EXPECT_EQ(formatString(13, "An"), "Bạn được An tặng %d vàng");
  // Both arguments are mismatched and used up in turn, so neither placeholder is filled.
  EXPECT_EQ(formatString(13, 5, "An"), "Bạn được %s tặng %d vàng");
  EXPECT_EQ(formatString(15, TextId{17}), "Mời chơi Phỏm");
  EXPECT_EQ(formatString(28, 50), "50% đã tải");
  EXPECT_EQ(formatString(99999, "An", 5), "");
  EXPECT_EQ(formatString(0), "Đồng ý");
}

TEST_F(FormatString, ResultsHaveNoLengthLimit) {
  std::string big(300000, 'a');
  EXPECT_EQ(formatString(11, big).size(), big.size() + std::string("Chào mừng !").size());
  std::string many;
  std::vector<FormatArg> args;
  for (int i = 0; i < 50000; ++i) {
    many += "%d";
    args.emplace_back(i);
  }
  // The digits of 0 to 49999 add up to 10 + 180 + 2700 + 36000 + 200000 = 238890.
  EXPECT_EQ(formatTemplate(many, args).size(), 238890u);
}

}  // namespace
