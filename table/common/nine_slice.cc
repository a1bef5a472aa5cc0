/*
 * Builds a nine-slice sprite, setting its image first and overriding the cap insets only when the
 * given rectangle has a size.
 */
#include "table/common/nine_slice.h"

#include "engine/scene/nine_slice_sprite.h"
#include "ui/builders/panels.h"

engine::NineSliceSprite* createNineSlice(const std::string& image, const engine::Rect& capInsets) {
  engine::NineSliceSprite* sprite = engine::NineSliceSprite::create();
  setScale9Image(sprite, image);
  if (capInsets.size.width > 0 || capInsets.size.height > 0) sprite->setCapInsets(capInsets);
  return sprite;
}
