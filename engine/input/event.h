#pragma once

namespace engine {

// Key codes the program reacts to.
enum KeyCode : int {
  kKeyBack = 6,  // the hardware back key (escape on a desktop)
};

// One dispatch of touches or a key. A listener that handles it stops its propagation, and no
// listener after it sees the event.
class Event {
 public:
  enum class Type { kTouches, kKeyboard };

  explicit Event(Type type) : type_(type) {}
  Type getType() const { return type_; }
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  Type type_;
  bool stopped_ = false;
};

}  // namespace engine
