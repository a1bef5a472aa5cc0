/*
 * Converts bytes to padded Base64 text and back, three bytes to four digits at a time through a
 * 32-bit group. Decoding is strict about length and alphabet and answers malformed input with "",
 * the same result as for empty text.
 */
#include "core/data/base64.h"

#include <array>
#include <cstdint>

namespace entry {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

// Inverts kAlphabet at compile time, so each character is decoded with one look-up and anything
// outside the alphabet, "=" included, gives kInvalid.
constexpr std::array<int8_t, 256> makeDecodeTable() {
  std::array<int8_t, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}

constexpr std::array<int8_t, 256> kDecode = makeDecodeTable();

}  // namespace

std::string encodeBase64(const std::string& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  auto byte = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at]));
  };
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
    uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += kAlphabet[group & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Absent bytes count as zero bits: "M" gives 19 and 16, then padding: "TQ==".
    uint32_t group = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::string decodeBase64(const std::string& text) {
  if (text.size() % 4 != 0) return "";
  size_t padding = 0;
  // Reading the second-last character is in range, because a non-empty text has at least four
  // here.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  const size_t digits = text.size() - padding;
  uint32_t group = 0;
  for (size_t i = 0; i < digits; ++i) {
    int8_t value = kDecode[static_cast<unsigned char>(text[i])];
    // Padding was already cut off, so an "=" anywhere earlier ends up here too.
    if (value == kInvalid) return "";
    group = group << 6 | static_cast<uint32_t>(value);
    if (i % 4 == 3) {
      bytes += static_cast<char>(group >> 16);
      bytes += static_cast<char>(group >> 8);
      bytes += static_cast<char>(group);
      group = 0;
    }
  }
  // The last group holds 2 or 3 digits when padded: 1 or 2 bytes.
  if (padding == 2) {
    // Two digits carry 12 bits, the low 4 being filler: "TQ" is 1232, and 1232 >> 4 is 77, "M".
    bytes += static_cast<char>(group >> 4);
  } else if (padding == 1) {
    // Three digits carry 18 bits with 2 of filler; the casts keep the low byte of each shift.
    bytes += static_cast<char>(group >> 10);
    bytes += static_cast<char>(group >> 2);
  }
  return bytes;
}

}  // namespace entry
