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

// Enciphers the whole 8-byte blocks of `size` bytes in place; a partial block at the end is left
// as it is.
inline void encipher(unsigned char* bytes, size_t size, const std::array<uint32_t, 4>& k) {
  for (size_t offset = 0; offset + 8 <= size; offset += 8) {
    uint32_t y = readBig(bytes + offset);
    uint32_t z = readBig(bytes + offset + 4);
    uint32_t sum = 0;
    for (int round = 0; round < 32; ++round) {
      sum += 0x9E3779B9;
      y += (((z >> 5) ^ sum) + k[1]) + (((z << 4) + k[0]) ^ z);
      z += (((y >> 5) ^ sum) + k[3]) + (((y << 4) + k[2]) ^ y);
    }
    writeBig(bytes + offset, y);
    writeBig(bytes + offset + 4, z);
  }
}

// Deciphers the whole 8-byte blocks of `size` bytes in place, as encipher.
inline void decipher(unsigned char* bytes, size_t size, const std::array<uint32_t, 4>& k) {
  for (size_t offset = 0; offset + 8 <= size; offset += 8) {
    uint32_t y = readBig(bytes + offset);
    uint32_t z = readBig(bytes + offset + 4);
    uint32_t sum = 0xC6EF3720;
    for (int round = 0; round < 32; ++round) {
      z -= (((y >> 5) ^ sum) + k[3]) + (((y << 4) + k[2]) ^ y);
      y -= (((z >> 5) ^ sum) + k[1]) + (((z << 4) + k[0]) ^ z);
      sum -= 0x9E3779B9;
    }
    writeBig(bytes + offset, y);
    writeBig(bytes + offset + 4, z);
  }
}

}  // namespace tea_reference
