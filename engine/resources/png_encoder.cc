/*
 * Writes an RGB pixel buffer as a PNG file without compressing it. The rows, each with a filter
 * byte in front, are cut into stored deflate blocks and wrapped in a zlib stream, which becomes
 * the single IDAT chunk between IHDR and IEND. Two checksums protect the result: Adler-32 over the
 * raw rows inside the zlib stream, and CRC-32 over each chunk.
 */
#include "engine/resources/png_encoder.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void putBigEndian32(std::string& out, uint32_t value) {
  // Masks and shifts fix the byte order whatever the machine's own: 258 is written as 00 00 01 02.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void putChunk(std::string& out, std::string_view type, std::string_view data) {
  // The length counts the data only, while the CRC covers type and data together, which is why
  // they are joined in `body`.
  putBigEndian32(out, static_cast<uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  out += body;
  putBigEndian32(out, crc32(body));
}

}  // namespace

uint32_t crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char byte : bytes) c = crcTable()[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(std::string_view bytes) {
  uint32_t a = 1, b = 0;
  for (char byte : bytes) {
    // Reducing at each step keeps both sums below 65521, so each fits in 16 bits. The one byte "a"
    // (97) gives a = 98 and b = 98, so 0x00620062.
    a = (a + static_cast<unsigned char>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::string encodePng(int width, int height, std::string_view rgb) {
  if (width <= 0 || height <= 0) return {};
  size_t row = static_cast<size_t>(width) * 3;
  if (rgb.size() != row * static_cast<size_t>(height)) return {};

  std::string raw;  // each row: filter type 0, then the pixels
  raw.reserve((row + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    raw.append(rgb.substr(static_cast<size_t>(y) * row, row));
  }
  // The zlib header. Read as one big-endian number it is 30721, a multiple of 31, which zlib
  // readers check.
  std::string zlib = "\x78\x01";
  // A stored block has a 16-bit length, hence at most 65535 bytes. A 100x300 image has 301 * 300 =
  // 90300 raw bytes, which makes blocks of 65535 and 24765.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    size_t length = std::min<size_t>(65535, raw.size() - at);
    bool last = at + length >= raw.size();
    zlib += static_cast<char>(last ? 1 : 0);
    // Length and then its complement, both low byte first, unlike the big-endian numbers elsewhere
    // in the file.
    zlib += static_cast<char>(length & 0xFF);
    zlib += static_cast<char>(length >> 8);
    zlib += static_cast<char>(~length & 0xFF);
    zlib += static_cast<char>((~length >> 8) & 0xFF);
    zlib.append(raw, at, length);
    if (last) break;
  }
  putBigEndian32(zlib, adler32(raw));

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putBigEndian32(header, static_cast<uint32_t>(width));
  putBigEndian32(header, static_cast<uint32_t>(height));
  header +=
      std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zlib);
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace engine
