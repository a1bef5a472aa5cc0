#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/node.h"

// A short message bubble: a light label on a translucent background, shown for a time and then
// hidden. The screen base makes and places it; the toast is centred on its position.
class Toast : public engine::Node {
 public:
  static Toast* create();
  bool init() override;

  // Shows the text in the colour for `seconds`; a text wider than scalef(600) wraps there. A
  // second show while one is up restarts the time.
  void show(const std::string& text, float seconds, const engine::Color3& colour);

  engine::Label* getLabel() const { return label_; }
  engine::NineSliceSprite* getBackground() const { return background_; }
  const char* kindName() const override { return "Toast"; }

 private:
  engine::NineSliceSprite* background_ = nullptr;  // children
  engine::Label* label_ = nullptr;
};
