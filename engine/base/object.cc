#include "engine/base/object.h"

#include <cassert>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/base/weak_ref.h"

namespace engine {
namespace {

using detail::ThreadCount;

struct Counts {
  std::mutex mutex;
  std::vector<ThreadCount*> threads;
  std::atomic<long> retired{0};  // the sum of ended threads
};
// Never destroyed, so threads ending during exit still find it.
Counts& counts() {
  static Counts* all = new Counts();
  return *all;
}

// Takes this thread's count out of the sum when the thread ends.
struct ThreadCountOwner {
  ~ThreadCountOwner() {
    Counts& all = counts();
    std::lock_guard lock(all.mutex);
    ThreadCount& mine = detail::threadCount;
    all.retired.fetch_add(mine.value.load(std::memory_order_relaxed), std::memory_order_relaxed);
    mine.value.store(0, std::memory_order_relaxed);
    mine.registered = false;
    mine.closed = true;
    std::erase(all.threads, &mine);
  }
  bool touch() { return true; }
};
thread_local ThreadCountOwner thread_count_owner;

// The slots of the objects that weak handles name, by object. Never destroyed, so objects
// ending during exit still find it.
struct WeakSlots {
  std::mutex mutex;
  std::unordered_map<const Object*, std::shared_ptr<std::atomic<bool>>> slots;
};
WeakSlots& weakSlots() {
  static WeakSlots* all = new WeakSlots();
  return *all;
}

}  // namespace

WeakHandle::WeakHandle(Object* object) {
  if (!object) return;
  WeakSlots& all = weakSlots();
  std::lock_guard lock(all.mutex);
  std::shared_ptr<std::atomic<bool>>& slot = all.slots[object];
  if (!slot) slot = std::make_shared<std::atomic<bool>>(true);
  slot_ = slot;
  object->references_.fetch_or(Object::kWeakNamed, std::memory_order_relaxed);
}

void WeakHandle::end(const Object* object) {
  WeakSlots& all = weakSlots();
  std::lock_guard lock(all.mutex);
  auto found = all.slots.find(object);
  if (found == all.slots.end()) return;
  found->second->store(false, std::memory_order_release);
  all.slots.erase(found);
}

namespace detail {

void countLiveSlowly(long change) {
  ThreadCount& mine = threadCount;
  Counts& all = counts();
  if (mine.closed) {
    all.retired.fetch_add(change, std::memory_order_relaxed);
    return;
  }
  {
    std::lock_guard lock(all.mutex);
    all.threads.push_back(&mine);
    // The owner is made on this first use, so it is destroyed when the thread ends.
    mine.registered = thread_count_owner.touch();
  }
  mine.value.store(change, std::memory_order_relaxed);
}

}  // namespace detail

void Object::retain() {
  assert(referenceCount() > 0);
  references_.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() {
  assert(referenceCount() > 0);
  const int before = references_.fetch_sub(1, std::memory_order_acq_rel);
  if ((before & kCountMask) == 1) {
    // Weak handles see the object gone before any of its destructors runs.
    if (before & kWeakNamed) endWeakHandles();
    delete this;
  }
}

void Object::endWeakHandles() {
  WeakHandle::end(this);
  references_.fetch_and(kCountMask, std::memory_order_relaxed);
}

Object* Object::autorelease() {
  AutoreleasePool::current().add(this);
  return this;
}

int Object::liveCount() {
  Counts& all = counts();
  std::lock_guard lock(all.mutex);
  long sum = all.retired.load(std::memory_order_relaxed);
  for (const ThreadCount* thread : all.threads)
    sum += thread->value.load(std::memory_order_relaxed);
  return static_cast<int>(sum);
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
