#pragma once

// The cipher written the plain way, one 8-byte block after the other, straight from its
// definition. It shares no code with tea.cc: tests check the fast forms against it and the
// cipher benchmark measures them against it.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tea_reference {

inline uint32_t readBig(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

inline void writeBig(unsigned char* p, uint32_t value) {
  p[0] = static_cast<unsigned char>(value >> 24);
  p[1] = static_cast<unsigned char>(value >> 16);
  p[2] = static_cast<unsigned char>(value >> 8);
  p[3] = static_cast<unsigned char>(value);
}

// Runs `rounds` on the two words of every whole 8-byte block of `size` bytes in place; a partial
// block at the end is left as it is.
template <typename Rounds>
void eachBlock(unsigned char* bytes, size_t size, Rounds rounds) {
  for (size_t offset = 0; offset + 8 <= size; offset += 8) {
    uint32_t y = readBig(bytes + offset);
    uint32_t z = readBig(bytes + offset + 4);
    rounds(y, z);
    writeBig(bytes + offset, y);
    writeBig(bytes + offset + 4, z);
  }
}

inline void encipher(unsigned char* bytes, size_t size, const std::array<uint32_t, 4>& k) {
  eachBlock(bytes, size, [&k](uint32_t& y, uint32_t& z) {
    uint32_t sum = 0;
    for (int round = 0; round < 32; ++round) {
      sum += 0x9E3779B9;
      y += (((z >> 5) ^ sum) + k[1]) + (((z << 4) + k[0]) ^ z);
      z += (((y >> 5) ^ sum) + k[3]) + (((y << 4) + k[2]) ^ y);
    }
  });
}

inline void decipher(unsigned char* bytes, size_t size, const std::array<uint32_t, 4>& k) {
  eachBlock(bytes, size, [&k](uint32_t& y, uint32_t& z) {
    uint32_t sum = 0xC6EF3720;
    for (int round = 0; round < 32; ++round) {
      z -= (((y >> 5) ^ sum) + k[3]) + (((y << 4) + k[2]) ^ y);
      y -= (((z >> 5) ^ sum) + k[1]) + (((z << 4) + k[0]) ^ z);
      sum -= 0x9E3779B9;
    }
  });
}

}  // namespace tea_reference
