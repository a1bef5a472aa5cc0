#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace engine {

// An RGB raster that captured frames draw into: boxes for images and layers, small blocks for
// the characters of text. Coordinates are world units (y up); `scale` pixels per unit.
class Canvas {
 public:
  static constexpr int kMaxSide = 8192;  // larger requests are cut to this

  Canvas(int width, int height, float scale = 1, Color3 background = Color3::black());

  int width() const { return width_; }
  int height() const { return height_; }
  float scale() const { return scale_; }

  // Blends the colour over the pixels the rectangle covers, inside the scissor when given.
  void fillRect(const Rect& world, Color3 color, uint8_t opacity,
                const std::optional<Rect>& scissor = std::nullopt);
  // A one-pixel outline.
  void strokeRect(const Rect& world, Color3 color, uint8_t opacity,
                  const std::optional<Rect>& scissor = std::nullopt);

  Color3 pixel(int x, int y) const;
  // Rows top to bottom, 3 bytes a pixel.
  const std::string& rgb() const { return rgb_; }
  std::string toPng() const;

 private:
  void blendSpan(int x0, int x1, int y, Color3 color, uint8_t opacity);

  int width_, height_;
  float scale_;
  std::string rgb_;
};

}  // namespace engine
