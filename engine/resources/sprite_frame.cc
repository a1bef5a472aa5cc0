/*
 * Creates autoreleased sprite frames and fills in their fields.
 */
#include "engine/resources/sprite_frame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
  return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                       Size originalSize) {
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  // A zero or negative side means no untrimmed size was given, so the rectangle's own size is
  // used: 30 by 40 stays 30 by 40.
  if (originalSize.width <= 0 || originalSize.height <= 0) {
    originalSize = rect.size;
  }
  originalSize_ = originalSize;
  return true;
}

}  // namespace engine
