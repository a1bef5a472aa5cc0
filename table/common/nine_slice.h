#pragma once

#include <string>

#include "engine/math/geometry.h"

namespace engine {
class NineSliceSprite;
}

// A nine-slice sprite of the image (a file of that name first, else a cached frame) with those
// cap insets; an empty one, still usable, when the image is unknown.
engine::NineSliceSprite* createNineSlice(const std::string& image,
                                         const engine::Rect& capInsets = engine::Rect());
