/*
 * Compares md5, which returns the digest as lower-case hexadecimal text, with known digests for
 * texts, for lengths around the 64-byte block and for bytes that are not text.
 */
#include "core/data/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5, MatchesTheReferenceTestSuite) {
  struct Case {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(md5(c.input), c.digest);
  }
}

TEST(Md5, PaddingEdgesAndBinaryBytes) {
  // 55, 56 and 64 bytes: the length fits in the last block, just does not, and a whole block.
  EXPECT_EQ(md5(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
  // Padding adds at least one byte and an eight-byte length: 55 + 9 = 64 fills one block, while 56
  // + 9 = 65 spills into a second.
  EXPECT_EQ(md5(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
  EXPECT_EQ(md5(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
  // The explicit length makes the zero byte part of the input.
  EXPECT_EQ(md5(std::string("\0\xff", 2)), "d07d34efac6328007ad67c7e0a985e00");
}

}  // namespace
