#pragma once

#include <cstdint>
#include <string_view>

namespace entry {

// 32-bit MurmurHash2 of the bytes (blocks read little-endian, whatever the host).
uint32_t murmurHash2(const void* data, int length, uint32_t seed);

// The cache store's id of a resource key text: MurmurHash2 with seed 0xC70F6907 as a signed int.
int cacheId(std::string_view key);

}  // namespace entry
