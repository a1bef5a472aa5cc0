#pragma once

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// Objects are made and destroyed by the thousand per frame, so each thread counts its own without
// a locked instruction and Object::liveCount() sums the threads. An object may die on another
// thread than the one that made it: only the sum is meaningful.
struct ThreadCount {
  std::atomic<long> value;  // written by its thread only
  bool registered;          // value is in the sum
  bool closed;              // the thread is ending: changes go straight to the sum
};
inline constinit thread_local ThreadCount threadCount{};

// The first change on a thread, and every change after it has begun to end.
void countLiveSlowly(long change);

inline void countLive(long change) {
  ThreadCount& mine = threadCount;
  if (!mine.registered) [[unlikely]] {
    countLiveSlowly(change);
    return;
  }
  mine.value.store(mine.value.load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
}

}  // namespace detail

// Reference-counted base of every engine and program object. A new object holds one reference;
// release() of the last one deletes it. autorelease() hands one reference to the current frame's
// pool, which gives it up when the frame ends (main thread only).
class Object {
 public:
  Object() { detail::countLive(1); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    if (references_.load(std::memory_order_relaxed) & kWeakNamed) [[unlikely]]
      endWeakHandles();
    detail::countLive(-1);
  }

  void retain();
  void release();
  Object* autorelease();
  int referenceCount() const { return references_.load(std::memory_order_relaxed) & kCountMask; }

  // Objects alive in the process; tests compare it against a baseline to find leaks.
  static int liveCount();

 private:
  friend class WeakHandle;
  // Tells every weak handle of this object that it is gone (weak_ref.h).
  void endWeakHandles();

  // A bit of the count word, set while weak handles name this object: a field of its own would
  // make every object (JSON values by the thousand among them) larger.
  static constexpr int kWeakNamed = 1 << 30;
  static constexpr int kCountMask = kWeakNamed - 1;

  std::atomic<int> references_{1};
};

// Builds T the way engine objects are made: construct, init(args...), autorelease; null when
// init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new T();
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// Holds one reference to an Object for its own lifetime.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : object_(object) {  // NOLINT: implicit by design
    if (object_) object_->retain();
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~Ref() { reset(); }
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  // Takes over a reference the caller already owns (no retain).
  static Ref adopt(T* object) {
    Ref ref;
    ref.object_ = object;
    return ref;
  }

  void reset() {
    if (T* old = std::exchange(object_, nullptr)) old->release();
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const Ref& other) const = default;

 private:
  T* object_ = nullptr;
};

// Objects put in by autorelease(); drained at the end of every frame.
class AutoreleasePool {
 public:
  static AutoreleasePool& current();

  void add(Object* object);
  // Gives up every pooled reference. Objects autoreleased while draining wait for the next drain.
  void drain();
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Object*> objects_;
};

}  // namespace engine
