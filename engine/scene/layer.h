#pragma once

#include <vector>

#include "engine/input/event.h"
#include "engine/input/event_listener.h"
#include "engine/scene/node.h"

namespace engine {

// A full-screen container: its size is the visible size, and its anchor (the centre) does not
// count for positioning, so position (0, 0) covers the screen. It can listen to keys and to
// touches (all at once, ordered by drawing); the hooks do nothing by default.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  ~Layer() override;

  void setKeyboardEnabled(bool enabled);
  bool isKeyboardEnabled() const { return keyboard_.get() != nullptr; }
  virtual void onKeyPressed(int keyCode, Event* event) {}
  virtual void onKeyReleased(int keyCode, Event* event) {}

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touches_.get() != nullptr; }
  virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {}
  virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {}
  virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {}
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {}

  const char* kindName() const override { return "Layer"; }

 private:
  Ref<KeyboardListener> keyboard_;
  Ref<TouchesListener> touches_;
};

}  // namespace engine
