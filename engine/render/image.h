#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render {

// 8-bit RGBA pixels, rows top to bottom, straight (not premultiplied) alpha.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Image() = default;
  // Every pixel (r, g, b, a); a negative side counts as zero.
  Image(int w, int h, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0, uint8_t a = 0);

  bool empty() const { return width <= 0 || height <= 0; }
  size_t offset(int x, int y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }
  const uint8_t* at(int x, int y) const { return rgba.data() + offset(x, y); }
  uint8_t* at(int x, int y) { return rgba.data() + offset(x, y); }
};

}  // namespace engine::render
