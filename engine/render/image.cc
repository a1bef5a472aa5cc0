/*
 * Allocates and fills the pixel buffer, clamping negative sides to zero first so that the size
 * calculation cannot wrap around.
 */
#include "engine/render/image.h"

#include <algorithm>

namespace engine::render {

Image::Image(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    : width(std::max(w, 0)), height(std::max(h, 0)) {
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = a;
  }
}

}  // namespace engine::render
