/*
 * Turns an image name into a frame or a texture and shows it on a sprite that also acts as a
 * button. findButtonImage does the lookup and setDisplay picks the matching setter by the object's
 * runtime type, so subclasses can hold either kind behind one Object pointer.
 */
#include "ui/buttons/base_button.h"

#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"

BaseButton* BaseButton::create(const std::string& image, bool isFrameName) {
  return engine::createAutoreleased<BaseButton>(image, isFrameName);
}

bool BaseButton::init(const std::string& image, bool isFrameName) {
  if (!Sprite::init()) return false;
  setDisplay(findButtonImage(image, isFrameName));
  setCascadeColorEnabled(true);
  // Effects are off by default in ButtonInterface; without this the tints would not run.
  setHasEffect(true);
  return true;
}

void BaseButton::setDisplay(engine::Object* image) {
  if (auto* frame = dynamic_cast<engine::SpriteFrame*>(image)) {
    setSpriteFrame(frame);
  } else if (auto* texture = dynamic_cast<engine::Texture*>(image)) {
    setTexture(texture);
  }
}

engine::Object* findButtonImage(const std::string& name, bool isFrameName) {
  if (name.empty()) return nullptr;
  if (isFrameName) return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  return engine::TextureCache::getInstance().addImage(name);
}
