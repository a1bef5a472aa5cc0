#include "core/data/murmur_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The published verification value of 32-bit MurmurHash2: hash the keys {}, {0}, {0, 1}, ...,
// {0 .. 254} with seeds 256, 255, ..., 1, then hash the 256 results (little-endian) with seed 0.
TEST(MurmurHash2, MatchesTheVerificationValue) {
  unsigned char key[256];
  unsigned char hashes[256 * 4];
  for (int i = 0; i < 256; ++i) {
    key[i] = static_cast<unsigned char>(i);
    uint32_t h = entry::murmurHash2(key, i, static_cast<uint32_t>(256 - i));
    for (int b = 0; b < 4; ++b) hashes[i * 4 + b] = static_cast<unsigned char>(h >> (8 * b));
  }
  EXPECT_EQ(entry::murmurHash2(hashes, sizeof hashes, 0), 0x27864C1Eu);
}

TEST(MurmurHash2, CacheIdsAreSignedAndStable) {
  EXPECT_EQ(entry::cacheId(""), static_cast<int>(entry::murmurHash2("", 0, 0xC70F6907u)));
  EXPECT_EQ(entry::cacheId("avatar_12.png"), entry::cacheId(std::string("avatar_12.png")));
  EXPECT_NE(entry::cacheId("avatar_12.png"), entry::cacheId("avatar_13.png"));
}

}  // namespace
