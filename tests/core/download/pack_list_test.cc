/*
 * Covers two binary lists of pack names and numbers. The installed list starts with a row count
 * and is both written and read back here, while the server list has rows up to the end of the
 * file. When a list is cut short, the whole rows before the break are still returned.
 */
#include "core/download/pack_list.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/resource_pack.h"
#include "tests/support/temp_dir.h"

namespace {

class PackListTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  std::string path_ = dir_.file("info.txt");
};

TEST_F(PackListTest, InstalledListIsCountThenRows) {
  ASSERT_TRUE(pack_list::writeInstalled(path_, {{"ab", 0x01020304}}));
  // Count 1, name length 2, the name, then the number, all little-endian: 4 + 2 + 2 + 4 = 12
  // bytes.
  EXPECT_EQ(test::readBytes(path_), std::string("\x01\0\0\0\x02\0ab\x04\x03\x02\x01", 12));

  PackTable table = {{"emotions800", 3}, {"voices", -1}, {"x", 0}};
  ASSERT_TRUE(pack_list::writeInstalled(path_, table));
  EXPECT_EQ(pack_list::readInstalled(path_), table);
  EXPECT_FALSE(test::readBytes(path_).empty());
}

TEST_F(PackListTest, ShortInstalledListKeepsTheWholeRowsBeforeTheBreak) {
  PackTable table = {{"aa", 1}, {"bbb", 2}, {"c", 3}};
  ASSERT_TRUE(pack_list::writeInstalled(path_, table));
  std::string whole = test::readBytes(path_);
  // Row ends: 4 + (2+2+4) = 12, + (2+3+4) = 21, + (2+1+4) = 28.
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    test::writeBytes(path_, whole.substr(0, length));
    size_t rows = length >= 21 ? 2 : length >= 12 ? 1 : 0;
    EXPECT_EQ(pack_list::readInstalled(path_).size(), rows);
  }
  EXPECT_TRUE(pack_list::readInstalled(dir_.file("missing")).empty());
}

TEST_F(PackListTest, CountLargerThanTheRowsReadsWhatIsThere) {
  // The count is 2,147,483,647 but one row follows; reading stops at the end of the file.
  test::writeBytes(path_, std::string("\xff\xff\xff\x7f\x01\0a\x05\0\0\0", 11));
  EXPECT_EQ(pack_list::readInstalled(path_), (PackTable{{"a", 5}}));
  // The same row with the count -1, which yields no rows at all.
  test::writeBytes(path_, std::string("\xff\xff\xff\xff\x01\0a\x05\0\0\0", 11));
  EXPECT_TRUE(pack_list::readInstalled(path_).empty());
}

TEST_F(PackListTest, ServerListRunsToTheEndAndDropsNamesThatAreNotPlain) {
  // The name temp has no odd characters, yet it is not plain either and is dropped.
  std::string list = test::serverListBytes(
      {{"emotions800", 4}, {"../../evil", 1}, {"a/b", 1}, {"", 1}, {"temp", 1}, {"voices", 7}});
  test::writeBytes(path_, list + std::string("\x03\0ab", 4));  // a row cut short
  EXPECT_EQ(pack_list::readServer(path_), (PackTable{{"emotions800", 4}, {"voices", 7}}));

  test::writeBytes(path_, std::string("\0\0\0", 3));
  EXPECT_TRUE(pack_list::readServer(path_).empty());
}

}  // namespace
