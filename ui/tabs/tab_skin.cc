/*
 * Makes the nine-slices and title labels that the tab bars share, turning design units into scaled
 * ones here so that callers pass unscaled insets and font sizes.
 */
#include "ui/tabs/tab_skin.h"

#include "core/entry/scale.h"
#include "engine/math/color.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "ui/builders/panels.h"

engine::NineSliceSprite* tabNineSlice(const std::string& image, engine::Rect capInsets) {
  engine::NineSliceSprite* sprite = engine::NineSliceSprite::create();
  setScale9Image(sprite, image);
  const entry::ScaledRect insets = entry::scalef(capInsets.origin.x, capInsets.origin.y,
                                                 capInsets.size.width, capInsets.size.height);
  sprite->setCapInsets(engine::Rect(insets.x, insets.y, insets.width, insets.height));
  return sprite;
}

engine::Label* tabTitleLabel(const std::string& text, float designSize, int colour) {
  engine::Label* label =
      engine::Label::createWithTTF(text, "fonts/RobotoSlab-Bold.ttf", entry::scalef(designSize));
  // SplitItem positions its content at the tab's middle, which centres the title only with a
  // centred anchor.
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setColor(engine::Color3::fromRgb(static_cast<uint32_t>(colour)));
  return label;
}
