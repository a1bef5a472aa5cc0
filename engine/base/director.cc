#include "engine/base/director.h"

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

}  // namespace engine
