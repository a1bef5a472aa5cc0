#include "engine/base/object.h"

#include <cassert>
#include <mutex>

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

}  // namespace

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
  if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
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
