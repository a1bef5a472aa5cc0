#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/geometry.h"

namespace engine {

// Image sizes without decoding pixels.

// Width and height from a PNG's signature and IHDR chunk; nullopt when the bytes are not a PNG,
// are cut short, fail the chunk's CRC, or declare a zero or absurd (above 1 << 24) side.
std::optional<Size> readPngSize(std::string_view bytes);
// From the first start-of-frame segment of a JPEG; nullopt on anything malformed.
std::optional<Size> readJpegSize(std::string_view bytes);
// PNG or JPEG, by signature.
std::optional<Size> readImageSize(std::string_view bytes);

// Images known by name without a file, filled by tests (and by the host for generated images).
// A name registered here loads as a texture of that size even when no such file exists.
class ImageRegistry {
 public:
  static ImageRegistry& getInstance();

  void add(const std::string& name, Size size) { sizes_[name] = size; }
  void remove(const std::string& name) { sizes_.erase(name); }
  void clear() { sizes_.clear(); }
  std::optional<Size> find(const std::string& name) const;

 private:
  std::map<std::string, Size> sizes_;
};

// Where an image comes from and how big it is: `key` is the full path of the file, or the name
// itself for a registered image without a file.
struct ImageSource {
  std::string key;
  Size size;
};

// Resolves `name` through the registry (by name, then by full path) and the search paths; a file
// must have a readable PNG or JPEG header. nullopt when the image is unknown or damaged.
std::optional<ImageSource> findImage(const std::string& name);

}  // namespace engine
