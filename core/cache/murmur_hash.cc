/*
 * Folds the input into one 32-bit state, four bytes at a time, then any one to three left over,
 * then mixes the result.
 */
#include "core/cache/murmur_hash.h"

uint32_t murmurHash2(const void* data, size_t length, uint32_t seed) {
  constexpr uint32_t m = 0x5bd1e995;
  constexpr int r = 24;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The length enters as 32 bits, as in the reference form.
  uint32_t h = seed ^ static_cast<uint32_t>(length);

  while (length >= 4) {
    uint32_t k = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                 static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    k *= m;
    k ^= k >> r;
    k *= m;
    h *= m;
    h ^= k;
    bytes += 4;
    length -= 4;
  }

  // Left-over bytes 01 02 03 fall through to enter as 0x030201 before a single multiply; with none
  // left, h is unchanged.
  switch (length) {
    case 3:
      h ^= static_cast<uint32_t>(bytes[2]) << 16;
      [[fallthrough]];
    case 2:
      h ^= static_cast<uint32_t>(bytes[1]) << 8;
      [[fallthrough]];
    case 1:
      h ^= bytes[0];
      h *= m;
  }

  // Multiplying carries changes only upward, so the shifts bring high bits down.
  h ^= h >> 13;
  h *= m;
  h ^= h >> 15;
  return h;
}
