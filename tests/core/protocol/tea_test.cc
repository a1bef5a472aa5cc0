/*
 * Checks the TEA cipher from two sides: the framed form, where a four-byte big-endian length
 * precedes the zero-padded enciphered blocks, and the raw block routines that work on a range in
 * place. A framed test lays its plaintext at offset 4 of a buffer of blockSize bytes, enciphers it
 * there, and deciphers the same buffer back. The raw routines are held against a separate
 * reference, so an error shared by both directions, which a round trip would hide, still shows.
 */
#include "core/protocol/tea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/protocol/tea_reference.h"

namespace {

std::string hex(const std::vector<char>& bytes, int size) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < size; ++i) {
    // Plain char may be signed, so a byte such as 0xc3 must become unsigned before the shift, or
    // it would give a negative index into digits.
    auto byte = static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

std::vector<char> keyOf(bool counting) {
  std::vector<char> key(16, 0);
  if (counting) {
    for (int i = 0; i < 16; ++i) key[static_cast<size_t>(i)] = static_cast<char>(i);
  }
  return key;
}

// Known-answer blocks, shared with the local game server's own self-test.
TEST(TEA, EnciphersKnownAnswerBlocks) {
  struct Case {
    bool countingKey;
    std::string plaintext;
    std::string block;
  } cases[] = {
      {false, std::string(8, '\0'), "000000082d45b2e9f76c1d06"},
      {true, "ABCDEFGH", "00000008435a45fa466535fb"},
      {true, R"({"type":130})", "0000000cc310a450ce137169157044c49a7cc2ad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plaintext);
    TEA tea;
    tea.setKey(keyOf(c.countingKey).data());
    int length = static_cast<int>(c.plaintext.size());
    std::vector<char> buffer(static_cast<size_t>(TEA::blockSize(length)));
    // The first four bytes are left for encrypt to fill with the length: 12 bytes of text pad to
    // 16, which makes a block of 20 bytes starting 0000000c.
    std::copy(c.plaintext.begin(), c.plaintext.end(), buffer.begin() + 4);
    int size = tea.encrypt(buffer.data(), length);
    EXPECT_EQ(hex(buffer, size), c.block);
    EXPECT_EQ(tea.decrypt(buffer.data(), size), length);
    EXPECT_EQ(std::string(buffer.data() + 4, static_cast<size_t>(length)), c.plaintext);
  }
}

// The size is the four-byte header plus the length rounded up to a multiple of 8, so 9 gives 4 +
// 16 = 20 and an empty text is the header alone.
TEST(TEA, BlockSizesPadToWholeBlocks) {
  EXPECT_EQ(TEA::blockSize(0), 4);
  EXPECT_EQ(TEA::blockSize(1), 12);
  EXPECT_EQ(TEA::blockSize(8), 12);
  EXPECT_EQ(TEA::blockSize(9), 20);
}

TEST(TEA, RoundTripPadsWithZerosUnderAnyKey) {
  TEA tea;
  std::vector<char> key(16);
  for (int i = 0; i < 16; ++i) key[static_cast<size_t>(i)] = static_cast<char>(0xf0 + i * 7);
  tea.setKey(key.data());
  for (int length = 0; length <= 17; ++length) {
    // The filler 'x' shows that encrypt clears the padding itself: for length 1, the seven bytes
    // after the text must come back as zero, not 'x'.
    std::vector<char> buffer(static_cast<size_t>(TEA::blockSize(length)), 'x');
    for (int i = 0; i < length; ++i) buffer[static_cast<size_t>(4 + i)] = static_cast<char>(i + 1);
    int size = tea.encrypt(buffer.data(), length);
    ASSERT_EQ(tea.decrypt(buffer.data(), size), length);
    for (int i = 0; i < size - 4; ++i) {
      EXPECT_EQ(buffer[static_cast<size_t>(4 + i)], i < length ? static_cast<char>(i + 1) : 0);
    }
  }
}

// The grouped cipher against the one-block reference: every length up to a few kilobytes (whole
// groups, padded tails, short tails, a partial block left alone), each at every start alignment,
// under a new random key each time; bytes around the range stay untouched.
TEST(TEA, GroupedBlocksMatchOneBlockAtATime) {
  std::mt19937 random(2204);
  constexpr size_t kGuard = 8;
  for (size_t length = 0; length <= 4100; ++length) {
    SCOPED_TRACE(length);
    std::array<uint32_t, 4> key;
    for (uint32_t& word : key) word = static_cast<uint32_t>(random());
    std::vector<unsigned char> plain(length);
    for (unsigned char& byte : plain) byte = static_cast<unsigned char>(random());
    std::vector<unsigned char> enciphered = plain;
    tea_reference::encipher(enciphered.data(), length, key);
    // Deciphering also starts from the plain bytes, not from the enciphered ones, so each
    // direction is judged on its own.
    std::vector<unsigned char> deciphered = plain;
    tea_reference::decipher(deciphered.data(), length, key);
    for (size_t align = 0; align < 8; ++align) {
      std::vector<unsigned char> buffer(align + length + kGuard, 0xA5);
      unsigned char* at = buffer.data() + align;
      std::copy(plain.begin(), plain.end(), at);
      TEA::encipherBlocks(at, length, key);
      ASSERT_TRUE(std::equal(enciphered.begin(), enciphered.end(), at)) << "encipher, " << align;
      std::copy(plain.begin(), plain.end(), at);
      TEA::decipherBlocks(at, length, key);
      ASSERT_TRUE(std::equal(deciphered.begin(), deciphered.end(), at)) << "decipher, " << align;
      for (size_t i = 0; i < align; ++i) ASSERT_EQ(buffer[i], 0xA5);
      for (size_t i = 0; i < kGuard; ++i) ASSERT_EQ(at[length + i], 0xA5);
    }
  }
}

TEST(TEA, ShortOrOversizeHeadersAreRefused) {
  TEA tea;
  char tiny[3] = {};
  EXPECT_EQ(tea.decrypt(tiny, 3), -1);
  // The header reads 0x80000001, whose top bit would make a signed length negative.
  char top[4] = {static_cast<char>(0x80), 0, 0, 1};
  EXPECT_EQ(tea.decrypt(top, 4), -1);
}

}  // namespace
