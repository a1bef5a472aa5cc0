/*
 * Computes a CRC-32 one byte at a time from a 256-entry table that is built on first use.
 */
#include "engine/resources/crc32.h"

#include <array>

namespace engine {
namespace {

const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // Eight shifts, lowest bit first, work out the effect of one byte value in advance.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

}  // namespace

uint32_t crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  // The low byte of c, mixed with the input byte, selects the entry. Empty input gives 0, since
  // the two inversions cancel out.
  for (char byte : bytes) c = crcTable()[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace engine
