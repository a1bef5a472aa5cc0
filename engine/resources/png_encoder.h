#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A PNG file of 8-bit RGB pixels (rows top to bottom, 3 bytes a pixel), stored without
// compression (deflate "stored" blocks), so it needs no codec library. Empty for a zero or
// mismatched size.
std::string encodePng(int width, int height, std::string_view rgb);

// CRC-32 (ISO 3309, as PNG chunks use it) and Adler-32 (as zlib streams use it).
uint32_t crc32(std::string_view bytes);
uint32_t adler32(std::string_view bytes);

}  // namespace engine
