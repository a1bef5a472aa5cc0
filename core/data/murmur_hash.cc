/*
 * Hashes a byte range into 32 bits and derives signed cache ids from it. Changing a constant, a
 * shift or the seed changes the ids of existing keys.
 */
#include "core/data/murmur_hash.h"

namespace entry {

uint32_t murmurHash2(const void* data, int length, uint32_t seed) {
  constexpr uint32_t m = 0x5bd1e995;
  constexpr int r = 24;
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (length < 0) length = 0;
  uint32_t h = seed ^ static_cast<uint32_t>(length);
  while (length >= 4) {
    uint32_t k = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                 uint32_t{bytes[3]} << 24;
    k *= m;
    k ^= k >> r;
    k *= m;
    h *= m;
    h ^= k;
    bytes += 4;
    length -= 4;
  }
  // A length of 7 runs one block and then enters at case 3, which falls through to mix in all
  // three remaining bytes.
  switch (length) {
    case 3:
      h ^= uint32_t{bytes[2]} << 16;
      [[fallthrough]];
    case 2:
      h ^= uint32_t{bytes[1]} << 8;
      [[fallthrough]];
    case 1:
      h ^= uint32_t{bytes[0]};
      h *= m;
  }
  h ^= h >> 13;
  h *= m;
  h ^= h >> 15;
  return h;
}

int cacheId(std::string_view key) {
  return static_cast<int>(murmurHash2(key.data(), static_cast<int>(key.size()), 0xC70F6907u));
}

}  // namespace entry
