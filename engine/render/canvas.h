#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/affine_transform.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/render/image.h"

namespace engine {

// Where a picture lies in an image and how it is turned: `source` in image pixels from the top
// left, with the picture's own width and height; a `rotated` picture is stored turned a quarter
// clockwise (so it covers height x width pixels of the image).
struct ImagePlacement {
  Rect source;
  bool rotated = false;
  bool flipX = false;
  bool flipY = false;
};

// The RGBA raster that captured frames draw into. Coordinates are world units (y up); `scale`
// pixels per unit. Drawing blends over what is there ("source over").
class Canvas {
 public:
  static constexpr int kMaxSide = 8192;  // larger requests are cut to this

  Canvas(int width, int height, float scale = 1, Color3 background = Color3::black(),
         uint8_t backgroundAlpha = 255);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  float scale() const { return scale_; }

  // Blends the colour over the pixels the rectangle covers, inside the scissor when given.
  void fillRect(const Rect& world, Color3 color, uint8_t opacity,
                const std::optional<Rect>& scissor = std::nullopt);
  // A one-pixel outline.
  void strokeRect(const Rect& world, Color3 color, uint8_t opacity,
                  const std::optional<Rect>& scissor = std::nullopt);
  // Lays the placed picture of `image` over the local rectangle `area`, which `toWorld` maps into
  // the world (so scale, rotation and mirroring all come from the transform and the flips). Each
  // covered pixel takes the nearest picture pixel, multiplied by `tint`, its alpha by `opacity`.
  // Picture pixels outside the image are skipped.
  void drawImage(const render::Image& image, const ImagePlacement& placement, const Rect& area,
                 const AffineTransform& toWorld, Color3 tint, uint8_t opacity,
                 const std::optional<Rect>& scissor = std::nullopt);

  Color3 pixel(int x, int y) const;
  uint8_t alpha(int x, int y) const;
  const render::Image& image() const { return image_; }
  // A compressed RGBA PNG of the raster.
  std::string toPng() const;

 private:
  struct PixelBox {
    int x0, x1, top, bottom;
  };
  // The pixels a world rectangle covers, cut to the canvas and the scissor; nullopt when none.
  std::optional<PixelBox> cover(const Rect& world, const std::optional<Rect>& scissor) const;
  void blend(int x, int y, uint8_t r, uint8_t g, uint8_t b, unsigned alpha);

  render::Image image_;
  float scale_;
};

}  // namespace engine
