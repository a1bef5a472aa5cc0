#include "engine/base/director.h"

#include "engine/base/object.h"

namespace engine {

Director& Director::getInstance() {
  static Director director;
  return director;
}

void Director::step(float dt) {
  scheduler_.runMainThreadTasks();
  scheduler_.update(dt);
  for (auto& phase : phases_) phase(dt);
  AutoreleasePool::current().drain();
  ++frames_;
  totalTime_ += dt;
}

}  // namespace engine
