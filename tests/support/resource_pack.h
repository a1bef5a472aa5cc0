#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// One entry of a resource pack made for a test. The header states `size`, or the length of
// `bytes` when there is none; the pack body holds `bytes` either way, so a test can make the
// two disagree.
struct PackEntry {
  std::string name;
  std::string bytes;
  std::optional<int32_t> size = std::nullopt;
};

// The bytes of a pack: 32-bit little-endian header length, the (name, size) records, the bodies.
std::string packBytes(const std::vector<PackEntry>& entries);

// The bytes of a server list: an unused int, then the (name, version) rows.
std::string serverListBytes(const std::vector<std::pair<std::string, int>>& rows);

// Writes bytes to path, replacing it.
void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);

}  // namespace test
