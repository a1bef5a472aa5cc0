#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// CRC-32 (ISO 3309, as PNG chunks use it).
uint32_t crc32(std::string_view bytes);

}  // namespace engine
