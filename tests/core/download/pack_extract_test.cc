/*
 * Builds small packs in memory, writes them to a temporary folder and checks what extraction
 * leaves on disk. A pack opens with a four-byte little-endian header length, followed by records
 * with the names and sizes and then the file data. Extraction is all or nothing: a good pack
 * replaces the target folder, old files included, while a refused one returns false and leaves no
 * target folder.
 */
#include "core/download/pack_extract.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/resource_pack.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PackExtractTest : public ::testing::Test {
 protected:
  bool extract(const std::string& bytes, std::size_t bufferSize = 64) {
    test::writeBytes(packPath_, bytes);
    buffer_.assign(bufferSize, 0);
    return pack_extract::extract(packPath_, target_, buffer_.data(), buffer_.size());
  }
  // Everything under the test folder, relative to it.
  std::vector<std::string> tree() const {
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(dir_.path())) {
      names.push_back(fs::relative(item.path(), dir_.path()).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir dir_;
  // Declared after dir_, since members are initialised in order and both paths are made from it.
  std::string packPath_ = dir_.file("pack.bin");
  std::string target_ = dir_.file("packs/emotions800/");
  std::vector<unsigned char> buffer_;
};

TEST_F(PackExtractTest, EntriesBecomeFilesOfTheirNames) {
  fs::create_directories(target_);
  test::writeBytes(target_ + "stale.png", "old");
  ASSERT_TRUE(extract(test::packBytes({{"a.png", "AAAA"},
                                       {"sub/deeper/b.txt", std::string("B\0B", 3)},
                                       {"empty", ""},
                                       {"full", std::string(64, 'f')}}) +
                      "trailing bytes"));
  EXPECT_EQ(test::readBytes(target_ + "a.png"), "AAAA");
  EXPECT_EQ(test::readBytes(target_ + "sub/deeper/b.txt"), std::string("B\0B", 3));
  EXPECT_TRUE(fs::is_regular_file(target_ + "empty"));
  // A file of exactly the buffer's 64 bytes fits; one of 65 is refused in the next test.
  EXPECT_EQ(test::readBytes(target_ + "full"), std::string(64, 'f'));
  EXPECT_FALSE(fs::exists(target_ + "stale.png"));
}

TEST_F(PackExtractTest, HostilePacksAreRefusedAndLeaveNoFolder) {
  std::string good = test::packBytes({{"a.png", "AAAA"}});
  struct Case {
    const char* why;
    std::string bytes;
  };
  // A third value overrides the size stored for an entry: 5 for the four bytes of AAAA, or 3 + 2 =
  // 5 for two entries that hold four bytes together, though neither size alone passes the end.
  const Case cases[] = {
      {"parent component", test::packBytes({{"a.png", "A"}, {"../evil", "E"}})},
      {"parent inside", test::packBytes({{"a/../../evil", "E"}})},
      {"bare parent", test::packBytes({{"..", "E"}})},
      {"absolute", test::packBytes({{dir_.file("evil"), "E"}})},
      {"empty name", test::packBytes({{"", "E"}})},
      {"empty component", test::packBytes({{"a//b", "E"}})},
      {"size past the pack", test::packBytes({{"a.png", "AAAA", 5}})},
      {"sizes together past the pack", test::packBytes({{"a", "AA", 3}, {"b", "BB", 2}})},
      {"negative size", test::packBytes({{"a.png", "AAAA", -5}})},
      {"size above the buffer", test::packBytes({{"big", std::string(65, 'b')}})},
      {"header past the file", std::string("\xff\0\0\0", 4) + good.substr(4)},
      {"header inside a record", std::string("\x05\0\0\0", 4) + good.substr(4)},
      {"shorter than the length", std::string("\x01\0", 2)},
      {"entry under a file", test::packBytes({{"a", "A"}, {"a/b", "B"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(extract(c.bytes));
    // Only the pack and the parent folder remain, so the target is gone even where an earlier
    // entry was good, as with a.png before ../evil.
    EXPECT_EQ(tree(), (std::vector<std::string>{"pack.bin", "packs"}));
  }
  EXPECT_TRUE(extract(good));
}

TEST_F(PackExtractTest, EveryShorterPrefixIsRefused) {
  std::string whole = test::packBytes({{"a.png", "AAAA"}, {"b/c.txt", "CCC"}});
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(extract(whole.substr(0, length)));
    EXPECT_FALSE(fs::exists(target_));
  }
  EXPECT_TRUE(extract(whole));
  // The extraction before this one succeeded, so its folder has to be removed when the pack is
  // missing.
  EXPECT_FALSE(pack_extract::extract(dir_.file("missing"), target_, buffer_.data(), 64));
  EXPECT_FALSE(fs::exists(target_));
}

}  // namespace
