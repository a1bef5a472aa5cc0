#pragma once

#include <atomic>
#include <memory>

#include "engine/base/object.h"

namespace engine {

// The part of a weak handle that does not depend on the type: a slot shared by every handle of
// one object, which the object clears when it goes (its last release, or its destructor).
class WeakHandle {
 public:
  // Whether the object still lives.
  bool alive() const { return slot_ && slot_->load(std::memory_order_acquire); }

 protected:
  WeakHandle() = default;
  explicit WeakHandle(Object* object);

 private:
  friend class Object;
  // Clears and forgets the slot of the object; nothing when no handle names it.
  static void end(const Object* object);

  std::shared_ptr<std::atomic<bool>> slot_;
};

// Names an object without keeping it alive: get() gives the object while it lives and null once
// it has gone. Use it on the thread that may end the object (for nodes, the main thread): the
// answer of get() holds until that thread next releases a reference. To keep using the object
// across calls that might end it, take a Ref of it first.
template <typename T>
class WeakRef : public WeakHandle {
 public:
  WeakRef() = default;
  WeakRef(T* object) : WeakHandle(object), object_(object) {}  // NOLINT: implicit by design

  T* get() const { return alive() ? object_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = WeakRef(); }

 private:
  T* object_ = nullptr;
};

}  // namespace engine
