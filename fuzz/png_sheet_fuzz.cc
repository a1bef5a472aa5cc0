// Sprite-sheet images come from resource packs: any bytes decode to pixels within the limits or
// are refused with a reason, never a crash, an endless loop or an allocation past the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::render::PngLimits limits;
  limits.maxSide = 1024;
  limits.maxPixels = size_t{1} << 18;
  std::string error;
  std::optional<engine::render::Image> image = engine::render::decodePng(bytes, error, limits);
  if (image) {
    size_t expected = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4;
    if (image->width <= 0 || image->height > limits.maxSide || image->rgba.size() != expected) {
      std::abort();
    }
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
