#include "core/cache/murmur_hash.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cache/storage.h"

namespace {

struct HashCase {
  std::string bytes;
  uint32_t hash;
};

// With the store's seed. Lengths 0 to 5 reach every tail of the block loop; bytes above 0x7f
// catch a tail read through a signed char.
const HashCase kCases[] = {
    {"", 0xedd39288u},
    {"a", 0x8129eeeeu},
    {"ab", 0xa73301b9u},
    {"abc", 0xc7bbdbb5u},
    {"abcd", 0x2ff70f61u},
    {"abcde", 0x2b851a5eu},
    {"hello world", 0xd2db6039u},
    {"\xff\xfe\xfd\xfc\xfb", 0xec650facu},
};

TEST(MurmurHash2, KnownValuesWithTheStoreSeed) {
  for (const HashCase& c : kCases) {
    EXPECT_EQ(murmurHash2(c.bytes, Storage::kIdSeed), c.hash) << '"' << c.bytes << '"';
  }
}

TEST(MurmurHash2, SeedTakesPart) {
  EXPECT_EQ(murmurHash2("abc", 0), 0x13577c9bu);
}

TEST(MurmurHash2, CacheIdIsTheHashAsASignedInt) {
  EXPECT_EQ(Storage::cacheId("abc"), static_cast<int>(0xc7bbdbb5u));
  EXPECT_LT(Storage::cacheId("abc"), 0);
  EXPECT_EQ(Storage::cacheId(""), static_cast<int>(0xedd39288u));
  EXPECT_EQ(Storage::cacheId("abcd"), 0x2ff70f61);
}

}  // namespace
