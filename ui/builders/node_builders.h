#pragma once

#include <string>

#include "engine/math/geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// Builders that every screen uses to make a placed node in one call. Each adds the node to the
// parent when there is one, and returns it.

// A TTF label of the text in the font file and size, without fixed dimensions, centred
// horizontally and aligned to the top, tinted 0xRRGGBB.
engine::Label* addLabel(engine::Node* parent, engine::Vec2 position, engine::Vec2 anchor,
                        const std::string& text, const std::string& font, int colour, float size);

// A sprite of the cached frame of that name, else of the image file of that name; an empty
// sprite when the name is empty or neither.
engine::Sprite* addSprite(engine::Node* parent, const std::string& image, engine::Vec2 position);

// A line of `length` from the image (frame first), anchored bottom-left at the position, the
// anchor counting for position: stretched along x, and turned by -90 degrees to run upwards when
// not horizontal. An unknown image gives an empty sprite.
engine::Sprite* addLine(engine::Vec2 position, float length, engine::Node* parent, bool horizontal,
                        const std::string& image);
