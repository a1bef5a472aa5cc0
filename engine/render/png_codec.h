#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace engine::render {

// What a PNG may ask for before it is refused: files come from resource packs and are input
// like any other.
struct PngLimits {
  size_t maxBytes = size_t{64} << 20;
  int maxSide = 16384;
  size_t maxPixels = size_t{1} << 24;  // 64 MB of RGBA
};

// Decodes any PNG (palette, grey, 16-bit, interlaced, with or without alpha) to RGBA. nullopt,
// with the reason in `error`, for bytes that are not a whole, valid PNG or that pass the limits.
std::optional<Image> decodePng(std::string_view bytes, std::string& error,
                               const PngLimits& limits = {});

// A compressed 8-bit RGBA PNG of the image; empty for an empty or inconsistent image.
std::string encodePng(const Image& image);

}  // namespace engine::render
