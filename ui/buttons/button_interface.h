#pragma once

#include <functional>

#include "engine/base/object.h"
#include "engine/math/geometry.h"
#include "ui/touch/touchable.h"

namespace engine {
class Node;
}
class TouchControl;

// The behaviour every clickable thing shares, mixed into an engine node. A touch-down inside the
// padded box presses the button; leaving the box cancels the press for good (coming back does
// not re-arm it); a release that never left clicks, at most once per `delay` seconds of game
// time, with the "click" sound, delivering the button (its code and data) to its target and then
// to its click function. A long-press effect, when set, fires a hold time after the touch-down
// and does not stop the click.
class ButtonInterface : public ITouchable {
 public:
  enum FrameType { kNormal = 0, kPressed = 1, kDisabled = 2 };
  using Effect = std::function<void(engine::Node*)>;

  static constexpr int kLongPressTag = 998;
  static constexpr int kScaleTag = 9999;
  static constexpr float kLongPressSeconds = 1.0f;

  virtual const Effect& getEffectPressed() const { return effectPressed_; }
  virtual void setEffectPressed(Effect effect) { effectPressed_ = std::move(effect); }
  virtual const Effect& getEffectNormal() const { return effectNormal_; }
  virtual void setEffectNormal(Effect effect) { effectNormal_ = std::move(effect); }
  virtual const Effect& getEffectDisable() const { return effectDisable_; }
  virtual void setEffectDisable(Effect effect) { effectDisable_ = std::move(effect); }
  virtual const Effect& getEffectLongPress() const { return effectLongPress_; }
  virtual void setEffectLongPress(Effect effect) { effectLongPress_ = std::move(effect); }
  // Shows the image of a state; nothing by default.
  virtual void changeFrame(FrameType type) {}
  virtual bool getHasEffect() const { return hasEffect_; }
  virtual void setHasEffect(bool on) { hasEffect_ = on; }
  // True: the long press waits kLongPressSeconds; false: it fires on the frame after the press.
  virtual bool getLongDuration() const { return longDuration_; }
  virtual void setLongDuration(bool on) { longDuration_ = on; }
  virtual bool getEnableSound() const { return enableSound_; }
  virtual void setEnableSound(bool on) { enableSound_ = on; }
  // The debounce, the sound and the calls of a click.
  virtual void onClick();
  virtual float getDelay() const { return delay_; }
  virtual void setDelay(float seconds) { delay_ = seconds; }
  // Shows the pressed or the normal state (nothing when it shows already).
  virtual void animation(bool pressed);
  virtual void setEnable(bool enabled);
  // Normal image, the current enabled look again, no pending long press.
  virtual void reset();

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  // Clicks go to the owner's globalClick, with this code and data.
  void setOnClick(TouchControl* owner, int code, engine::Object* data = nullptr);
  // Clicks go to a member function of any target (not owned).
  template <typename Target>
  void setOnClick(Target* target, void (Target::*method)(ITouchable*), int code,
                  engine::Object* data = nullptr) {
    setCode(code);
    setData(data);
    if (!target || !method) {
      clickTarget_ = nullptr;
      return;
    }
    clickTarget_ = [target, method](ITouchable* source) { (target->*method)(source); };
  }
  // A function run after the target on every click (both may be set).
  void setOnClick(std::function<void()> function) { onClickFunction_ = std::move(function); }
  bool hasClickTarget() const { return static_cast<bool>(clickTarget_); }

  // Grows the touch box beyond the node's bounding box.
  void setPadding(float all) { setPadding(all, all, all, all); }
  void setPadding(float left, float top, float right, float bottom);
  void setPadding(engine::Size size) {
    setPadding(size.width, size.height, size.width, size.height);
  }
  // The touch, in the parent's space, lies in the bounding box grown by the padding.
  bool contains(engine::Touch* touch) const;

  // Replaces the tint effects by scale effects: 0.9 while pressed, back to 1.0, snapped to 1.0
  // when disabled. hasEffect is left as it is.
  void switchToScale();
  // Normal state, and the current touch can no longer click.
  void cancel();

  bool isPressed() const { return pressed_; }
  bool isMovedOut() const { return movedOut_; }

 protected:
  ButtonInterface();
  ~ButtonInterface() = default;

  // The node this behaviour is mixed into.
  virtual engine::Node* buttonNode() = 0;
  const engine::Node* buttonNode() const {
    return const_cast<ButtonInterface*>(this)->buttonNode();
  }

  void checkLongPress();
  void cancelLongPress();

 private:
  double lastClickTime_ = 0;
  // Without a game clock (it reads 0) the first click must not wait out `delay`.
  bool clickedOnce_ = false;
  Effect effectPressed_, effectNormal_, effectDisable_, effectLongPress_;
  std::function<void()> onClickFunction_;
  std::function<void(ITouchable*)> clickTarget_;
  bool pressed_ = false;
  bool movedOut_ = false;
  float paddingLeft_ = 0, paddingRight_ = 0, paddingTop_ = 0, paddingBottom_ = 0;
  bool hasEffect_ = false;
  bool longDuration_ = true;
  bool enableSound_ = true;
  float delay_ = 0;
};
