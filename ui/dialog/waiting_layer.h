#pragma once

#include "engine/base/object.h"
#include "engine/math/geometry.h"
#include "ui/popup/base_popup.h"

namespace engine {
class Sprite;
}
class BaseScreen;

// The screen's busy spinner: while it shows, every touch and the back key are swallowed. A small
// spinner turns over a node at once; a large centred one appears only after half a second, so
// short waits show nothing. It hides itself when its time-out runs out, and then, when asked,
// clears the core's request queue (which reports the connection closed).
class WaitingLayer : public BasePopup {
 public:
  static constexpr float kHideDelay = 0.25f;
  static constexpr float kWaitingSeconds = 15;
  static constexpr float kTurnSeconds = 2;
  static constexpr float kFadeSeconds = 0.05f;
  static constexpr float kCentredDelay = 0.5f;
  static constexpr int kFadeTag = 1;
  static constexpr int kTimeoutTag = 0x7a17;

  enum Placement { kNone = 0, kOverNode = -1, kCentred = 1 };

  // One per screen: the screen holds the layer and the layer shows only while that screen is
  // current (null: on any current screen).
  static WaitingLayer* create(BaseScreen* screen);
  using BasePopup::init;
  bool init(BaseScreen* screen);

  // Shows for `seconds` (restarting the time-out when it shows already).
  using BasePopup::show;
  void show(float seconds);
  // Over the node (its centre, in world space) or, without one, centred. A call of the
  // placement already shown, or while the layer is hidden, changes nothing but the queue flag.
  void setLocation(engine::Node* node, bool clearQueue);
  // The shared shortcut: a centred spinner for 15 s that clears the queue when it times out.
  void showWaiting();

  float getTimeout() const { return timeout_; }
  Placement getPlacement() const { return placement_; }
  bool getClearQueueOnTimeout() const { return clearQueueOnTimeout_; }
  const engine::Vec2& getSpinnerPosition() const { return position_; }
  engine::Sprite* getSmallSpinner() const { return small_; }
  engine::Sprite* getLargeSpinner() const { return large_; }

  // Nothing is inside: every touch is claimed and does nothing.
  bool contain(engine::Touch*) override { return false; }
  void preShow() override;
  void preHide() override;

  const char* kindName() const override { return "WaitingLayer"; }

 private:
  void startTimeout();
  void timedOut();
  void showSpinner();

  const void* screen_ = nullptr;     // only compared, never reached through
  engine::Sprite* small_ = nullptr;  // children, owned by the tree
  engine::Sprite* large_ = nullptr;
  engine::Ref<engine::Node> anchor_;
  engine::Vec2 position_;
  float timeout_ = kWaitingSeconds;
  Placement placement_ = kNone;
  bool clearQueueOnTimeout_ = false;
};
