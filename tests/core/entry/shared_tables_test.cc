// The constant tables the card table and the lobby share, and the int-in-array test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entry/image_name.h"
#include "core/entry/obj_lookup.h"
#include "core/entry/table_names.h"
#include "core/json/obj.h"
#include "core/text/tint.h"
#include "engine/base/object.h"

namespace {

// Copies a constant table of any range type into a vector, so that the comparisons below also
// catch a word that is added, dropped or moved.
std::vector<std::string> texts(const auto& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

TEST(SharedTables, HoldTheFixedWords) {
  EXPECT_EQ(texts(entry::kCombinations),
            (std::vector<std::string>{"BO", "BO2", "SANH", "SANH2", "TU", "3DT", "4DT"}));
  EXPECT_STREQ(entry::kMatchInclude, "include");
  EXPECT_STREQ(entry::kMatchExactly, "exactly");
  EXPECT_EQ(texts(entry::kTableSounds),
            (std::vector<std::string>{"Action_may_man", "An_phat", "Bi_ca_lang_phat",
                                      "Bi_phat_2nguoi", "Thang", "Thang_dac_biet", "Thua",
                                      "Thua_dac_biet", "Thuc_giuc", "Vao_ban"}));
  EXPECT_EQ(kGrey, (Rgb8{150, 150, 150}));
  EXPECT_EQ(kWhite, (Rgb8{255, 255, 255}));
}

TEST(SharedTables, ImageNamesAreDistinct) {
  using namespace entry::ImageName;
  const std::vector<std::string> names = {IMG_SMALL_STAR_1, IMG_SMALL_STAR_2, IMG_SMALL_STAR_3,
                                          IMG_SMALL_STAR_4, IMG_SMALL_STAR_5, IMG_GAME_BG_THANG,
                                          IMG_GAME_BG_HOA,  IMG_GAME_BG_THUA};
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_FALSE(names[i].empty());
    // Comparing with the earlier names only covers each pair once and never a name with itself.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(names[i], names[j]);
  }
}

// Only numbers directly in the array count: 9.0 equals 9, but the text "7", the 11 inside the map
// and the 12 inside the inner array do not match, and null is not taken for 0.
TEST(ContainsInt, FindsOnlyNumbersEqualToTheValue) {
  engine::Ref<Obj> array = engine::Ref<Obj>::adopt(
      Obj::parse(R"([3, "7", 2.5, 9.0, null, {"a": 11}, [12], -4, 2147483647, 4294967299])"));
  const struct {
    int value;
    bool found;
  } cases[] = {
      {3, true},   {9, true},   {-4, true}, {2147483647, true}, {7, false},  // a text
      {2, false},                                                            // 2.5 is no 2
      {11, false}, {12, false}, {0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(entry::containsInt(array.get(), c.value), c.found) << c.value;
  }
  // 4294967299 truncated to 32 bits would be 3; it must not match on its own.
  engine::Ref<Obj> big = engine::Ref<Obj>::adopt(Obj::parse("[4294967299]"));
  // 4294967299 is 2^32 + 3. It needs an array of its own because the first one holds a real 3,
  // which would hide a false match.
  EXPECT_FALSE(entry::containsInt(big.get(), 3));

  engine::Ref<Obj> map = engine::Ref<Obj>::adopt(Obj::parse(R"({"0": 3})"));
  // A map is not searched, even when it holds the number under a key that looks like an index.
  EXPECT_FALSE(entry::containsInt(map.get(), 3));
  EXPECT_FALSE(entry::containsInt(nullptr, 3));
  engine::Ref<Obj> empty = engine::Ref<Obj>::adopt(Obj::parse("[]"));
  EXPECT_FALSE(entry::containsInt(empty.get(), 0));
}

}  // namespace
