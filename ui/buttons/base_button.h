#pragma once

#include <string>

#include "engine/scene/sprite.h"
#include "ui/buttons/button_interface.h"

// A button that is a sprite, tinted while pressed or disabled.
class BaseButton : public engine::Sprite, public ButtonInterface {
 public:
  // The image is a cached sprite frame (isFrameName) or a file; empty or missing gives an empty
  // sprite.
  static BaseButton* create(const std::string& image, bool isFrameName);
  using Sprite::init;
  bool init(const std::string& image, bool isFrameName);

  // Shows a sprite frame or a texture; anything else, or null, is ignored.
  void setDisplay(engine::Object* image);

  const char* kindName() const override { return "Button"; }

 protected:
  engine::Node* buttonNode() override { return this; }
};

// The image of a name as a sprite frame of the cache (isFrameName) or a texture of the texture
// cache; null when unknown or empty.
engine::Object* findButtonImage(const std::string& name, bool isFrameName);
