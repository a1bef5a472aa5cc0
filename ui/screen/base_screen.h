#pragma once

#include <string>
#include <vector>

#include "core/manager/abstract_screen.h"
#include "engine/base/object.h"
#include "engine/scene/sprite.h"
#include "ui/popup/base_popup.h"
#include "ui/screen/popup_host.h"
#include "ui/screen/popup_stack.h"

class Packet;

// The base of every full screen. It holds the screen's popup stack, the program's one engine
// touch listener (all at once, fixed priority -1) and the back-key listener, and drives the
// core's per-frame dispatch from its update; the core reaches it through AbstractScreen.
//
// Lifecycle: started (listener, back key and update on) when its scene has finished entering;
// stopped (all off, popups released) by the screen switch before the next screen is current.
// The listener goes one frame after the stop, or at once when the screen exits or is destroyed
// before that frame. A screen is a popup too, so it can be shown over another screen; while it
// is (isShownAsPopup) it keeps the other screen's listener and update: its own start, stop and
// pause do nothing.
class BaseScreen : public BasePopup, public AbstractScreen, public PopupHost {
 public:
  static constexpr int kTouchPriority = -1;
  static constexpr int kBackgroundZ = -5;
  // Tag of the action that removes the touch listener after a stop.
  static constexpr int kListenerRemovalTag = 0x5c7ee9;

  ~BaseScreen() override;

  // --- hooks of the concrete screen
  // Every frame while started, before the core's dispatch.
  virtual void onUpdate(float dt) {}
  virtual void onStart();
  virtual void onStop();
  void onPause() override;
  void onResume() override {}
  // What the back key does when no popup is open; true when handled.
  virtual bool back() = 0;
  // The name reported in screen views (the class name).
  virtual std::string getName() const = 0;
  virtual void onPing(Packet* packet) {}
  virtual void onUploaded(bool ok, int code, long long size, int id) {}
  // The back key (and back buttons): the newest open popup's goBack when one is open (true),
  // else back().
  bool backPressed(bool flag) override;

  bool isStarted() const { return started_; }

  // The full-screen background, at z -5, centred, scaled up (never down) to cover the visible
  // area. Later calls only change the picture. An empty name does nothing.
  void setBackground(const std::string& image);
  engine::Sprite* getBackgroundSprite() const { return background_.get(); }

  // Whether the end of the current touch closes the open text field; a text field that opens
  // clears it during its own release.
  static void willCloseKeyboard(bool close);
  static bool closesKeyboardOnRelease();

  // --- PopupHost
  std::vector<IPopup*> getPopups() const override { return popups_.popups(); }
  void addPopup(IPopup* popup) override { popups_.add(popup); }
  void removePopup(IPopup* popup) override { popups_.remove(popup); }
  int popupCount() const override { return popups_.nextOrder(); }
  IPopup* topPopup() const override { return popups_.top(); }
  TouchControl* getPopupLayer() override { return this; }

  // --- engine hooks
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void update(float dt) override;
  void onKeyReleased(int keyCode, engine::Event* event) override;
  // Claims every touch: nothing below a screen receives one. A touch-down that no widget takes
  // closes the open text field.
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  const char* kindName() const override { return "Screen"; }

 protected:
  BaseScreen() = default;

 private:
  void dropTouchListener();

  PopupStack popups_;
  engine::Ref<engine::Sprite> background_;
  bool started_ = false;
  bool listenerRemovalPending_ = false;
};
