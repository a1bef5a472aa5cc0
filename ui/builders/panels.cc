/*
 * Builds tinted nine-slice panels and swaps the image of existing ones. Both paths ask isImageFile
 * first; creation then falls back to an empty panel, re-skinning to a cached frame.
 */
#include "ui/builders/panels.h"

#include <algorithm>

#include "core/text/tint.h"
#include "engine/scene/nine_slice_sprite.h"
#include "ui/builders/image_lookup.h"

engine::NineSliceSprite* createColorPanel(engine::Size size, int colour, int opacity,
                                          const std::string& image) {
  engine::NineSliceSprite* panel = nullptr;
  if (isImageFile(image)) panel = engine::NineSliceSprite::create(image);
  // Reached for an unknown name, and also when creating from a known file returned null.
  if (!panel) panel = engine::NineSliceSprite::create();
  panel->setPreferredSize(size);
  elight(panel, color(colour));
  // The clamp has to come before the narrowing cast: 300 becomes 255, where the bare cast would
  // wrap it to 44.
  panel->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
  return panel;
}

engine::NineSliceSprite* createDimPanel(engine::Size size, int opacity, const std::string& image) {
  return createColorPanel(size, 0x000000, opacity, image);
}

void setScale9Image(engine::NineSliceSprite* sprite, const std::string& image) {
  if (!sprite || image.empty()) return;
  // Read before the swap, because the new image may change the size that is restored below.
  engine::Size size = sprite->getContentSize();
  bool shown = isImageFile(image) ? sprite->setImageFile(image) : sprite->setSpriteFrameName(image);
  // An empty sprite of no size takes the image's own.
  if (shown && size.width > 0 && size.height > 0) sprite->setPreferredSize(size);
}
