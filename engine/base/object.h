#pragma once

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Reference-counted base of every engine and program object. A new object holds one reference;
// release() of the last one deletes it. autorelease() hands one reference to the current frame's
// pool, which gives it up when the frame ends (main thread only).
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  void retain();
  void release();
  Object* autorelease();
  int referenceCount() const { return references_.load(std::memory_order_relaxed); }

  // Objects alive in the process; tests compare it against a baseline to find leaks.
  static int liveCount();

 private:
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
