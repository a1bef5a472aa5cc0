/*
 * Resolves an image name against two sources, the sprite frame cache and the image files, and puts
 * the result on a sprite. The two show functions test only their preferred source and hand every
 * other name to the second source's setter, whose result they return.
 */
#include "ui/builders/image_lookup.h"

#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/sprite.h"

bool isCachedFrame(const std::string& name) {
  return !name.empty() && engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

bool isImageFile(const std::string& name) {
  return !name.empty() && engine::findImage(name).has_value();
}

bool showImage(engine::Sprite* sprite, const std::string& name) {
  if (!sprite || name.empty()) return false;
  if (isCachedFrame(name)) return sprite->setSpriteFrame(name);
  return sprite->setTexture(name);
}

bool showImageFileFirst(engine::Sprite* sprite, const std::string& name) {
  if (!sprite || name.empty()) return false;
  if (isImageFile(name)) return sprite->setTexture(name);
  return sprite->setSpriteFrame(name);
}
