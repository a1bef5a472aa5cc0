/*
 * Finds the pixel size of an image from its header bytes alone, and resolves image names to a key
 * and a size. The name lookup asks the file search for a path, then the registry of known sizes,
 * and opens the file only when the registry has no answer. File bytes are tried as PNG first and
 * as JPEG second. Sizes read from a header pass one shared range check; registered sizes are
 * returned as they were added.
 */
#include "engine/resources/image_info.h"

#include <cstdint>

#include "engine/platform/file_utils.h"
#include "engine/resources/crc32.h"

namespace engine {
namespace {

// Every whole number up to 1 << 24 is exact in a float, so the conversion into Size loses nothing.
constexpr uint32_t kMaxSide = 1u << 24;

uint32_t bigEndian32(std::string_view bytes, size_t at) {
  // The step through unsigned char matters: where char is signed, a byte such as 0xFF would widen
  // to 0xFFFFFFFF and spoil the other bytes. Callers check that the bytes exist.
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
  return (b(at) << 24) | (b(at + 1) << 16) | (b(at + 2) << 8) | b(at + 3);
}

uint32_t bigEndian16(std::string_view bytes, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
  return (b(at) << 8) | b(at + 1);
}

std::optional<Size> sizeIfSane(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  return Size(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

std::optional<Size> readPngSize(std::string_view bytes) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // signature, chunk length (13), "IHDR", width, height, 5 more bytes, the chunk's CRC
  if (bytes.size() < 33 || bytes.substr(0, 8) != kSignature) return std::nullopt;
  if (bigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  // The CRC covers the chunk type and its data but not the length: 4 + 13 = 17 bytes from offset
  // 12, with the stored value at 29.
  if (crc32(bytes.substr(12, 17)) != bigEndian32(bytes, 29)) return std::nullopt;
  return sizeIfSane(bigEndian32(bytes, 16), bigEndian32(bytes, 20));
}

std::optional<Size> readJpegSize(std::string_view bytes) {
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8) {
    return std::nullopt;
  }
  size_t at = 2;
  // Each pass moves forward by at least two bytes, so the walk ends.
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
    unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
    // A marker may be preceded by extra 0xFF bytes. Moving one byte makes the next 0xFF the start
    // of the marker.
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;  // markers without a length
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end or scan before a frame
    uint32_t length = bigEndian16(bytes, at + 2);
    // The length counts its own two bytes, so a smaller value is malformed.
    if (length < 2) return std::nullopt;
    // 0xC4, 0xC8 and 0xCC lie inside the frame range but are not frame headers, so reading a size
    // from them would give nonsense.
    bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // length, precision, height, width
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      // From `at`: marker 2 bytes, length 2, precision 1, then height at 5 and width at 7. Height
      // comes first in JPEG, the reverse of PNG.
      return sizeIfSane(bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5));
    }
    // The 2 is for the marker, which the length leaves out: a segment of length 16 moves the walk
    // 18 bytes.
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<Size> readImageSize(std::string_view bytes) {
  if (auto png = readPngSize(bytes)) return png;
  return readJpegSize(bytes);
}

ImageRegistry& ImageRegistry::getInstance() {
  static ImageRegistry* registry = new ImageRegistry();
  return *registry;
}

std::optional<Size> ImageRegistry::find(const std::string& name) const {
  auto it = sizes_.find(name);
  if (it == sizes_.end()) return std::nullopt;
  return it->second;
}

std::optional<ImageSource> findImage(const std::string& name) {
  if (name.empty()) return std::nullopt;
  ImageRegistry& registry = ImageRegistry::getInstance();
  std::string path = FileUtils::getInstance().fullPathForFilename(name);
  if (path.empty()) {
    if (auto size = registry.find(name)) return ImageSource{name, *size};
    return std::nullopt;
  }
  // A size registered for the full path wins over one registered for the name, and either spares
  // reading the file. The key is the path in both cases, so different names for one file give the
  // same key.
  if (auto size = registry.find(path)) return ImageSource{path, *size};
  if (auto size = registry.find(name)) return ImageSource{path, *size};
  std::optional<std::string> bytes = FileUtils::readFile(path);
  if (!bytes) return std::nullopt;
  std::optional<Size> size = readImageSize(*bytes);
  if (!size) return std::nullopt;
  return ImageSource{path, *size};
}

}  // namespace engine
