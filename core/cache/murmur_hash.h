#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// 32-bit MurmurHash2. Blocks of four bytes are read little-endian whatever the host's byte
// order, so a hash is the same on every machine and across runs; the cache store names its files
// by it.
uint32_t murmurHash2(const void* data, size_t length, uint32_t seed);

inline uint32_t murmurHash2(std::string_view bytes, uint32_t seed) {
  return murmurHash2(bytes.data(), bytes.size(), seed);
}
