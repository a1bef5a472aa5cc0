/*
 * Sizes the scene once, at init, from the director's visible size; position places its bottom-left
 * corner.
 */
#include "engine/scene/scene.h"

#include "engine/base/director.h"

namespace engine {

Scene* Scene::create() {
  return createAutoreleased<Scene>();
}

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::getInstance().getVisibleSize());
  return true;
}

}  // namespace engine
