/*
 * Rasterises world-space boxes into a packed RGB buffer. A fill cuts the box to the scissor,
 * scales it to pixels, flips it to top-down rows and blends it span by span; outlines are made of
 * four thin fills. The clamping in fillRect is what keeps the span writes inside the buffer.
 */
#include "engine/scene/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/png_encoder.h"

namespace engine {

// Negative sides become 0 and give an empty raster. A scale that is zero, negative or NaN fails
// the test and becomes 1.
Canvas::Canvas(int width, int height, float scale, Color3 background)
    : width_(std::clamp(width, 0, kMaxSide)),
      height_(std::clamp(height, 0, kMaxSide)),
      scale_(scale > 0 ? scale : 1) {
  rgb_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
  for (size_t i = 0; i < rgb_.size(); i += 3) {
    rgb_[i] = static_cast<char>(background.r);
    rgb_[i + 1] = static_cast<char>(background.g);
    rgb_[i + 2] = static_cast<char>(background.b);
  }
}

// Does no bounds check: the caller must pass a row and columns inside the raster, with x1
// exclusive.
void Canvas::blendSpan(int x0, int x1, int y, Color3 color, uint8_t opacity) {
  auto blend = [opacity](char& dst, uint8_t src) {
    unsigned d = static_cast<unsigned char>(dst);
    // Integer mix rounded down: 200 over 100 at opacity 128 gives (25600 + 12700) / 255 = 150. At
    // 255 the source replaces the old value exactly.
    dst = static_cast<char>((src * opacity + d * (255u - opacity)) / 255u);
  };
  for (int x = x0; x < x1; ++x) {
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    blend(rgb_[at], color.r);
    blend(rgb_[at + 1], color.g);
    blend(rgb_[at + 2], color.b);
  }
}

void Canvas::fillRect(const Rect& world, Color3 color, uint8_t opacity,
                      const std::optional<Rect>& scissor) {
  if (opacity == 0) return;
  Rect area = scissor ? world.intersection(*scissor) : world;
  // Converting NaN to int is undefined, and clamping does not remove it, so such boxes are dropped
  // here.
  if (!std::isfinite(area.origin.x) || !std::isfinite(area.origin.y) ||
      !std::isfinite(area.size.width) || !std::isfinite(area.size.height)) {
    return;
  }
  // Rounding edges rather than sizes makes boxes that share an edge meet without gap or overlap. A
  // box whose opposite edges round to the same pixel draws nothing.
  auto clampTo = [](float v, int limit) {
    return static_cast<int>(std::clamp(std::round(v), 0.0f, static_cast<float>(limit)));
  };
  int x0 = clampTo(area.minX() * scale_, width_);
  int x1 = clampTo(area.maxX() * scale_, width_);
  // World y grows upwards and rows grow downwards: at height 100 and scale 1, y from 10 to 30
  // covers rows 70 to 89.
  int top = clampTo(height_ - area.maxY() * scale_, height_);
  int bottom = clampTo(height_ - area.minY() * scale_, height_);
  for (int y = top; y < bottom; ++y) blendSpan(x0, x1, y, color, opacity);
}

void Canvas::strokeRect(const Rect& world, Color3 color, uint8_t opacity,
                        const std::optional<Rect>& scissor) {
  // One pixel in world units, for example 0.5 at scale 2.
  float line = 1 / scale_;
  fillRect(Rect(world.minX(), world.minY(), world.size.width, line), color, opacity, scissor);
  fillRect(Rect(world.minX(), world.maxY() - line, world.size.width, line), color, opacity,
           scissor);
  fillRect(Rect(world.minX(), world.minY(), line, world.size.height), color, opacity, scissor);
  fillRect(Rect(world.maxX() - line, world.minY(), line, world.size.height), color, opacity,
           scissor);
}

Color3 Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color3::black();
  size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  return {static_cast<uint8_t>(rgb_[at]), static_cast<uint8_t>(rgb_[at + 1]),
          static_cast<uint8_t>(rgb_[at + 2])};
}

std::string Canvas::toPng() const {
  return encodePng(width_, height_, rgb_);
}

}  // namespace engine
