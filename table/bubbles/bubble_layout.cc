/*
 * Computes bubble sizes and places from label, seat and screen measurements alone, keeping no
 * state.
 */
#include "table/bubbles/bubble_layout.h"

#include <algorithm>

#include "core/entry/scale.h"

namespace bubble {

using entry::scalef;

engine::Size hintSize(const engine::Size& label) {
  return engine::Size(std::max(label.width + scalef(50), scalef(80)),
                      std::max(label.height + scalef(30), scalef(50)));
}

engine::Size chatSize(const engine::Size& label) {
  return engine::Size(std::max(label.width + scalef(30), scalef(125)),
                      std::max(label.height, scalef(60)));
}

ChatPlacement placeChat(const engine::Size& size, const engine::Vec2& position,
                        const engine::Size& visible) {
  const float half = size.width / 2;
  const float reach = half - scalef(50);
  // At scale 1, a 125 wide bubble has half 62.5 and reach 12.5, so a seat at x 100 on an 800 wide
  // screen gives a centre of 87.5.
  float cx = position.x < visible.width / 2 ? position.x - reach : position.x + reach;
  cx = std::min(cx, visible.width - half - scalef(10));
  // The left clamp runs last, which is why it wins when both edges cannot be met.
  if (cx <= half + scalef(10)) cx = half + scalef(10);

  ChatPlacement placement;
  placement.bubble = engine::Vec2(cx - position.x, scalef(10));
  placement.arrow = engine::Vec2(0, scalef(5));
  const float top = visible.height - size.height - scalef(10);
  placement.node = engine::Vec2(position.x, std::min(position.y, top));
  placement.arrowVisible = top > position.y - scalef(40);
  return placement;
}

}  // namespace bubble
