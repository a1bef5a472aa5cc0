#pragma once

#include <string>

#include "engine/math/geometry.h"

namespace engine {
class NineSliceSprite;
}

// A nine-slice panel of the image file at `size`, tinted 0xRRGGBB at `opacity` (0 to 255,
// clamped). An unknown image gives an empty panel of that size.
engine::NineSliceSprite* createColorPanel(engine::Size size, int colour, int opacity,
                                          const std::string& image);
// The same in black: the backdrop behind dialogs.
engine::NineSliceSprite* createDimPanel(engine::Size size, int opacity, const std::string& image);

// Re-skins a nine-slice sprite, keeping its size: from the image file when one of that name
// exists, else from the cached frame of that name; nothing changes when it is neither.
void setScale9Image(engine::NineSliceSprite* sprite, const std::string& image);
