#pragma once

#include <string>

#include "engine/math/geometry.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

// Shared pieces of the tab skins.

// A nine-slice of the image (file first, else a cached frame; empty when neither) with cap
// insets in design units.
engine::NineSliceSprite* tabNineSlice(const std::string& image, engine::Rect capInsets);
// A bold title label of the tabs, in 0xRRGGBB at a design size.
engine::Label* tabTitleLabel(const std::string& text, float designSize, int colour);
