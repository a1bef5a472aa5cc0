#pragma once

#include <string>
#include <vector>

class LocalEvent;
class Packet;
class TouchControl;

namespace engine {
class Node;
}

// What a screen's popup stack needs of a popup (BasePopup implements it).
class IPopup {
 public:
  // The popup's node: what the stack retains, what carries its z order.
  virtual engine::Node* getPopupNode() = 0;
  virtual void show() = 0;
  // Starts hiding: the popup leaves its host's stack and routing at once.
  virtual void hide() = 0;
  virtual bool isShowing() const = 0;
  // Set from show until the popup has been removed after a hide; a screen shown as a popup
  // skips its own start, stop and pause work while it is set.
  virtual bool isShownAsPopup() const = 0;
  // What the back key does to the newest open popup.
  virtual void goBack() = 0;
  // Offered a server packet or local event before the screen sees it, newest popup first;
  // true consumes it.
  virtual bool onPacket(Packet* packet) = 0;
  virtual bool onLocalEvent(int code, std::string& text) = 0;

 protected:
  ~IPopup() = default;
};

// What a popup needs of the screen it is shown on (BaseScreen implements it). A popup shows
// itself by attaching to popupLayer() with addTouchAndChild(node, popupCount()) and then
// addPopup(this); it hides by removePopup(this) and the layer's removeTouch, and leaves the
// layer later. The current screen is found through the core's getScreen().
class PopupHost {
 public:
  // A copy of the open popups in the order they were shown (oldest first). A popup may leave
  // the stack (and be freed) inside its own handlers: callers walking the copy hold a reference
  // to each popup's node while calling into it.
  virtual std::vector<IPopup*> getPopups() const = 0;
  // Appends and retains, unless the popup is already in the stack.
  virtual void addPopup(IPopup* popup) = 0;
  // Removes and releases; nothing when absent.
  virtual void removePopup(IPopup* popup) = 0;
  // The z order and touch order for the next popup: the highest local z among the open popups,
  // but at least 1024, plus 1.
  virtual int popupCount() const = 0;
  // The newest open popup, or null.
  virtual IPopup* topPopup() const = 0;
  // Where popups are attached.
  virtual TouchControl* getPopupLayer() = 0;

 protected:
  ~PopupHost() = default;
};
