/*
 * Assembles resource packs and server lists as byte strings for tests, and reads and writes such
 * strings as binary files. Records are written through a DataBuffer, while the pack's length
 * prefix is built by hand.
 */
#include "tests/support/resource_pack.h"

#include <fstream>
#include <iterator>

#include "core/data/data_buffer.h"

namespace test {
namespace {

std::string bufferBytes(const DataBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.data()),
                     static_cast<size_t>(buffer.getPosition()));
}

}  // namespace

std::string packBytes(const std::vector<PackEntry>& entries) {
  DataBuffer header(16);
  std::string bodies;
  for (const auto& entry : entries) {
    header.putString(entry.name);
    // An entry of 10 bytes with size 99 is declared as 99, yet adds 10 bytes to the bodies.
    header.putInt(entry.size.value_or(static_cast<int32_t>(entry.bytes.size())));
    bodies += entry.bytes;
  }
  std::string head = bufferBytes(header);
  auto length = static_cast<uint32_t>(head.size());
  std::string pack;
  // Low byte first: 300 gives 2c 01 00 00. The length counts the records only, not these four
  // bytes.
  for (int shift = 0; shift < 32; shift += 8) pack += static_cast<char>(length >> shift & 0xff);
  return pack + head + bodies;
}

std::string serverListBytes(const std::vector<std::pair<std::string, int>>& rows) {
  DataBuffer list(16);
  list.putInt(0);
  for (const auto& [name, version] : rows) {
    list.putString(name);
    list.putInt(version);
  }
  return bufferBytes(list);
}

void writeBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, which flushes the file before the
  // return.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test
