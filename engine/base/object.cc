#include "engine/base/object.h"

#include <cassert>

namespace engine {
namespace {
std::atomic<int> live_objects{0};
}  // namespace

Object::Object() {
  live_objects.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
  live_objects.fetch_sub(1, std::memory_order_relaxed);
}

void Object::retain() {
  assert(referenceCount() > 0);
  references_.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() {
  assert(referenceCount() > 0);
  if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

Object* Object::autorelease() {
  AutoreleasePool::current().add(this);
  return this;
}

int Object::liveCount() {
  return live_objects.load(std::memory_order_relaxed);
}

AutoreleasePool& AutoreleasePool::current() {
  // Never destroyed, so objects still pooled at exit stay reachable rather than leaked.
  static AutoreleasePool* pool = new AutoreleasePool();
  return *pool;
}

void AutoreleasePool::add(Object* object) {
  objects_.push_back(object);
}

void AutoreleasePool::drain() {
  std::vector<Object*> pending;
  pending.swap(objects_);
  for (Object* object : pending) object->release();
}

}  // namespace engine
