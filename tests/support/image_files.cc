/*
 * Builds the 33 bytes that open a PNG: the signature, then one IHDR chunk of length, type, data
 * and checksum.
 */
#include "tests/support/image_files.h"

#include <fstream>

#include "engine/resources/crc32.h"

namespace test {
namespace {

void putBigEndian32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

std::string pngHeader(int width, int height) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string chunk = "IHDR";
  putBigEndian32(chunk, static_cast<uint32_t>(width));
  putBigEndian32(chunk, static_cast<uint32_t>(height));
  // The length is explicit because the literal holds zero bytes, which would otherwise cut it
  // short.
  chunk += std::string("\x08\x02\x00\x00\x00", 5);
  // Counts the data alone, 4 + 4 + 5 bytes, while the checksum below also covers the type name.
  putBigEndian32(png, 13);
  png += chunk;
  putBigEndian32(png, engine::crc32(chunk));
  return png;
}

bool writePngHeader(const std::string& path, int width, int height) {
  std::ofstream out(path, std::ios::binary);
  out << pngHeader(width, height);
  return static_cast<bool>(out);
}

}  // namespace test
