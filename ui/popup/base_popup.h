#pragma once

#include <string>

#include "ui/screen/popup_host.h"
#include "ui/touch/touch_control.h"

class Packet;

// A touch-routing layer shown over the current screen and taken off it again. While showing it
// is a child of the screen, registered for its touches above everything already there, and
// held by the screen's popup stack; it claims every touch that reaches it, so nothing below a
// popup sees a touch. A tap outside its area (contain) closes it when it can be dismissed; the
// back key reaches the newest popup's goBack.
//
// hide() leaves the stack and touch routing at once; the popup is still drawn for hideDelay
// seconds, then it leaves the screen. Showing it again meanwhile cancels the removal. On a
// screen that is stopped or out of the running scene the popup leaves at once, since its
// delayed removal would never run there.
class BasePopup : public TouchControl, public IPopup {
 public:
  static constexpr float kDefaultHideDelay = 0.05f;

  static BasePopup* create();
  bool init() override;

  // Whether the touch lies in the popup's own area; everything is inside by default.
  virtual bool contain(engine::Touch* touch) { return true; }
  // Runs when hiding starts.
  virtual void preHide() {}
  // Runs when showing, after the popup left any old parent and before it joins the screen.
  virtual void preShow() {}
  virtual bool getCanBack() const { return canBack_; }
  virtual void setCanBack(bool canBack) { canBack_ = canBack; }
  virtual bool getCanDismiss() const { return canDismiss_; }
  virtual void setCanDismiss(bool canDismiss) { canDismiss_ = canDismiss; }
  // Runs one frame after show.
  virtual void onShow() {}
  // Shows the popup on the current screen; nothing when it is showing already, when there is
  // no screen that shows popups, or when the popup is that screen or holds it.
  void show() override;
  // A server packet or local event offered before the screen sees it; true consumes it.
  bool onPacket(Packet* packet) override { return false; }
  bool onLocalEvent(int code, std::string& text) override { return false; }
  // What the back key reaches: hides when canBack.
  void goBack() override;
  // Hides whatever canBack says; handled.
  virtual bool backPressed(bool fromButton);

  void hide() override;
  bool isShowing() const override { return showing_; }
  // From show until the popup has left the screen after a hide.
  bool isShownAsPopup() const override { return shownAsPopup_; }
  engine::Node* getPopupNode() override { return this; }
  float getHideDelay() const { return hideDelay_; }
  void setHideDelay(float seconds) { hideDelay_ = seconds; }

  // A disabled popup still claims every touch. A touch no child takes is claimed too, and when
  // it went down outside the area its release there closes a dismissible popup.
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  const char* kindName() const override { return "Popup"; }

 protected:
  bool listensAtFixedPriority() const override { return true; }

 private:
  void finishHide();

  float hideDelay_ = kDefaultHideDelay;
  bool showing_ = false;
  bool shownAsPopup_ = false;
  bool outsideDown_ = false;
  bool canBack_ = true;
  bool canDismiss_ = true;
};

// The class name of a popup as the usage tracker reports it.
std::string popupTypeName(const BasePopup& popup);
