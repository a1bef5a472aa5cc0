#include "engine/base/director.h"

#include <algorithm>

#include "engine/base/object.h"

namespace engine {

Director& Director::getInstance() {
  // Never destroyed: nodes still held at exit must not outlive the scheduler they unschedule from.
  static Director* director = new Director();
  return *director;
}

void Director::step(float dt) {
  scheduler_.runMainThreadTasks();
  scheduler_.update(dt);
  for (auto& phase : phases_) phase(dt);
  AutoreleasePool::current().drain();
  ++frames_;
  totalTime_ += dt;
}

void Director::setFrameSize(const Size& pixels) {
  if (pixels.width > 0 && pixels.height > 0) frameSize_ = pixels;
}

void Director::setDesignResolutionSize(const Size& design) {
  if (design.width > 0 && design.height > 0) designSize_ = design;
}

float Director::getViewScale() const {
  return std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

Vec2 Director::screenToWorld(const Vec2& screen) const {
  float scale = getViewScale();
  float left = (frameSize_.width - designSize_.width * scale) / 2;
  float bottom = (frameSize_.height - designSize_.height * scale) / 2;
  return {(screen.x - left) / scale, (frameSize_.height - screen.y - bottom) / scale};
}

Vec2 Director::worldToScreen(const Vec2& world) const {
  float scale = getViewScale();
  float left = (frameSize_.width - designSize_.width * scale) / 2;
  float bottom = (frameSize_.height - designSize_.height * scale) / 2;
  return {world.x * scale + left, frameSize_.height - (world.y * scale + bottom)};
}

}  // namespace engine
