#pragma once

#include "engine/math/geometry.h"

// Sizes and places of the table's speech bubbles, in screen units (the design-unit values
// are scaled here).
namespace bubble {

// The hint bubble around its label: 50 × 30 design units more, at least 80 × 50.
engine::Size hintSize(const engine::Size& label);
// The chat bubble around its label: 30 design units wider, at least 125 × 60.
engine::Size chatSize(const engine::Size& label);
// A chat label wider than this wraps (design units).
inline constexpr float kChatWrapWidth = 200;

struct ChatPlacement {
  engine::Vec2 node;    // the node: the point the arrow touches, pushed down under the top
  engine::Vec2 bubble;  // the bubble's middle-bottom inside the node
  engine::Vec2 arrow;   // inside the node
  bool arrowVisible = true;
};

// Places a chat bubble of `size` for a seat point `position` on a screen of `visible` size: the
// body reaches away from the screen centre with the arrow 50 design units from its inner end,
// stays 10 design units inside the left and right edges (the left one wins on a narrow screen)
// and under the top; the arrow hides when the push down is 40 design units or more.
ChatPlacement placeChat(const engine::Size& size, const engine::Vec2& position,
                        const engine::Size& visible);

}  // namespace bubble
