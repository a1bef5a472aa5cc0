/*
 * Rasterises filled rectangles, outlines and placed images into an RGBA picture. Each drawing call
 * turns its world rectangle into a box of pixels with cover, which flips the y axis and cuts to
 * the canvas and scissor, and then passes the pixels one by one to blend. blend checks no bounds,
 * so its callers must stay inside that box.
 */
#include "engine/render/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/png_codec.h"

namespace engine {

// A zero, negative or non-finite scale becomes 1, so dividing by scale_ elsewhere is well defined.
Canvas::Canvas(int width, int height, float scale, Color3 background, uint8_t backgroundAlpha)
    : image_(std::clamp(width, 0, kMaxSide), std::clamp(height, 0, kMaxSide), background.r,
             background.g, background.b, backgroundAlpha),
      scale_(scale > 0 && std::isfinite(scale) ? scale : 1) {}

// Edges are rounded to whole pixels, so rectangles that share an edge neither overlap nor leave a
// gap. Rows count from the top: with height 100 and scale 2, world y 10 to 20 becomes rows 60 up
// to, but not including, 80. A rectangle too thin to reach a rounded edge covers nothing.
std::optional<Canvas::PixelBox> Canvas::cover(const Rect& world,
                                              const std::optional<Rect>& scissor) const {
  Rect area = scissor ? world.intersection(*scissor) : world;
  if (!std::isfinite(area.origin.x) || !std::isfinite(area.origin.y) ||
      !std::isfinite(area.size.width) || !std::isfinite(area.size.height)) {
    return std::nullopt;
  }
  // Clamping comes before the cast because converting an out-of-range float to int is undefined.
  auto clampTo = [](float v, int limit) {
    return static_cast<int>(std::clamp(std::round(v), 0.0f, static_cast<float>(limit)));
  };
  PixelBox box{clampTo(area.minX() * scale_, width()), clampTo(area.maxX() * scale_, width()),
               clampTo(static_cast<float>(height()) - area.maxY() * scale_, height()),
               clampTo(static_cast<float>(height()) - area.minY() * scale_, height())};
  if (box.x0 >= box.x1 || box.top >= box.bottom) return std::nullopt;
  return box;
}

// Expects alpha from 0 to 255. Returning early on 0 also keeps out from being zero in the
// division. Example: white at alpha 128 over opaque black gives under 127, out 255 and a channel
// of (255 * 128 + 127) / 255 = 128; adding out / 2 rounds to nearest.
void Canvas::blend(int x, int y, uint8_t r, uint8_t g, uint8_t b, unsigned alpha) {
  if (alpha == 0) return;
  uint8_t* dst = image_.at(x, y);
  unsigned under = dst[3] * (255u - alpha) / 255u;  // what still shows of the old pixel
  unsigned out = alpha + under;
  auto mix = [&](uint8_t& channel, uint8_t source) {
    channel = static_cast<uint8_t>((source * alpha + channel * under + out / 2) / out);
  };
  mix(dst[0], r);
  mix(dst[1], g);
  mix(dst[2], b);
  dst[3] = static_cast<uint8_t>(out);
}

void Canvas::fillRect(const Rect& world, Color3 color, uint8_t opacity,
                      const std::optional<Rect>& scissor) {
  if (opacity == 0) return;
  std::optional<PixelBox> box = cover(world, scissor);
  if (!box) return;
  for (int y = box->top; y < box->bottom; ++y) {
    for (int x = box->x0; x < box->x1; ++x) blend(x, y, color.r, color.g, color.b, opacity);
  }
}

void Canvas::strokeRect(const Rect& world, Color3 color, uint8_t opacity,
                        const std::optional<Rect>& scissor) {
  // One pixel measured in world units: 0.5 at scale 2.
  float line = 1 / scale_;
  fillRect(Rect(world.minX(), world.minY(), world.size.width, line), color, opacity, scissor);
  fillRect(Rect(world.minX(), world.maxY() - line, world.size.width, line), color, opacity,
           scissor);
  fillRect(Rect(world.minX(), world.minY(), line, world.size.height), color, opacity, scissor);
  fillRect(Rect(world.maxX() - line, world.minY(), line, world.size.height), color, opacity,
           scissor);
}

void Canvas::drawImage(const render::Image& image, const ImagePlacement& placement,
                       const Rect& area, const AffineTransform& toWorld, Color3 tint,
                       uint8_t opacity, const std::optional<Rect>& scissor) {
  // Written as !(x > 0) so that NaN is refused as well; the sizes are divisors below.
  if (opacity == 0 || image.empty() || !(area.size.width > 0) || !(area.size.height > 0)) return;
  auto whole = [](float v) { return static_cast<long>(std::lround(std::clamp(v, -1e9f, 1e9f))); };
  long sourceX = whole(placement.source.minX()), sourceY = whole(placement.source.minY());
  long sourceW = whole(placement.source.size.width), sourceH = whole(placement.source.size.height);
  if (sourceW <= 0 || sourceH <= 0) return;
  // The box only limits the scan; the u and v test below decides for each pixel whether it lies in
  // the area.
  std::optional<PixelBox> box = cover(toWorld.apply(area), scissor);
  if (!box) return;
  AffineTransform toLocal = toWorld.inverted();
  for (int y = box->top; y < box->bottom; ++y) {
    for (int x = box->x0; x < box->x1; ++x) {
      // Samples at the pixel's centre: at height 100 and scale 1, row 0 has world y 99.5.
      Vec2 world((static_cast<float>(x) + 0.5f) / scale_,
                 (static_cast<float>(height() - y) - 0.5f) / scale_);
      Vec2 local = toLocal.apply(world);
      float u = (local.x - area.minX()) / area.size.width;
      float v = (local.y - area.minY()) / area.size.height;
      if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) continue;  // NaN included
      if (placement.flipX) u = 1 - u;
      float down = placement.flipY ? v : 1 - v;  // picture rows run downwards
      // A flip can turn u = 0 into exactly 1, which would give column sourceW; the cut keeps it on
      // the last column.
      long column = std::min(static_cast<long>(u * static_cast<float>(sourceW)), sourceW - 1);
      long row = std::min(static_cast<long>(down * static_cast<float>(sourceH)), sourceH - 1);
      long imageX = sourceX + column, imageY = sourceY + row;
      // Maps the upright picture to its stored, turned form. For a 4 x 2 picture the top left
      // pixel is read from column 1, row 0 of the 2 x 4 block.
      if (placement.rotated) {
        imageX = sourceX + (sourceH - 1 - row);
        imageY = sourceY + column;
      }
      if (imageX < 0 || imageY < 0 || imageX >= image.width || imageY >= image.height) continue;
      const uint8_t* p = image.at(static_cast<int>(imageX), static_cast<int>(imageY));
      blend(x, y, static_cast<uint8_t>(p[0] * tint.r / 255),
            static_cast<uint8_t>(p[1] * tint.g / 255), static_cast<uint8_t>(p[2] * tint.b / 255),
            p[3] * opacity / 255u);
    }
  }
}

// Takes raster coordinates with y counted down from the top row, unlike the drawing calls.
Color3 Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return Color3::black();
  const uint8_t* p = image_.at(x, y);
  return {p[0], p[1], p[2]};
}

uint8_t Canvas::alpha(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  return image_.at(x, y)[3];
}

std::string Canvas::toPng() const {
  return render::encodePng(image_);
}

}  // namespace engine
