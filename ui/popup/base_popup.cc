#include "ui/popup/base_popup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/manager/super_manager.h"
#include "core/tracker/smart_tracker.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "ui/screen/base_screen.h"
#include "ui/screen/text_field_focus.h"

namespace {

PopupHost* currentHost() {
  SuperManager* manager = SuperManager::getInstance();
  return manager ? manager->getScreen<PopupHost*>() : nullptr;
}

// The screen whose popup layer `node` is, or null.
PopupHost* hostOf(engine::Node* node) {
  auto* host = dynamic_cast<PopupHost*>(node);
  return host && host->getPopupLayer() == node ? host : nullptr;
}

// Whether a delayed removal would run: the layer steps its actions only in the running scene,
// and a stopped screen is about to leave it.
bool removalWouldRun(PopupHost* host) {
  TouchControl* layer = host->getPopupLayer();
  if (!layer->isRunning()) return false;
  auto* screen = dynamic_cast<BaseScreen*>(layer);
  return !screen || screen->isStarted() || screen->isShownAsPopup();
}

// Whether `node` is `ancestor` or lies inside it.
bool within(const engine::Node* node, const engine::Node* ancestor) {
  for (; node; node = node->getParent()) {
    if (node == ancestor) return true;
  }
  return false;
}

}  // namespace

std::string popupTypeName(const BasePopup& popup) {
  const char* raw = typeid(popup).name();
  if (*raw == '*') ++raw;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(raw);
}

BasePopup* BasePopup::create() {
  return engine::createAutoreleased<BasePopup>();
}

bool BasePopup::init() {
  return TouchControl::init();
}

void BasePopup::show() {
  if (showing_) return;
  PopupHost* host = currentHost();
  // The current screen (or what holds it) cannot be its own popup: it would leave its scene
  // and hold itself in its stack.
  if (!host || within(host->getPopupLayer(), this)) return;
  // Leaving the old parent may drop the last other reference (a popup re-shown while hiding).
  engine::Ref<BasePopup> keep(this);
  SmartTracker::getInstance().send("ShowPopup: " + popupTypeName(*this));
  shownAsPopup_ = true;
  stopAllActions();
  showing_ = true;
  enabled_ = true;
  if (getParent()) removeFromParentAndCleanup(false);
  preShow();
  int order = host->popupCount();
  host->getPopupLayer()->addTouchAndChild(this, order);
  host->addPopup(this);
  runAction(engine::CallFunc::create([this] { onShow(); }));
  TextFieldFocus::close();
}

void BasePopup::hide() {
  if (!showing_) return;
  engine::Ref<BasePopup> keep(this);
  stopAllActions();
  showing_ = false;
  preHide();
  PopupHost* host = hostOf(getParent());
  if (!host) return;
  host->removePopup(this);
  host->getPopupLayer()->removeTouch(this);
  if (removalWouldRun(host)) {
    runAction(engine::Sequence::create(engine::DelayTime::create(hideDelay_),
                                       engine::CallFunc::create([this] { finishHide(); })));
  } else {
    finishHide();
  }
  TextFieldFocus::close();
}

void BasePopup::finishHide() {
  // The screen's reference may be the last one; the popup goes when this call ends.
  engine::Ref<BasePopup> keep(this);
  shownAsPopup_ = false;
  removeFromParent();
}

void BasePopup::goBack() {
  if (canBack_) hide();
}

bool BasePopup::backPressed(bool fromButton) {
  hide();
  return true;
}

bool BasePopup::onTouchBegan(engine::Touch* touch) {
  if (!enabled_) return true;
  outsideDown_ = false;
  if (!TouchControl::onTouchBegan(touch)) {
    outsideDown_ = touch && !contain(touch);
    if (touch) setHeldTouchId(touch->getId());
  }
  return true;
}

void BasePopup::onTouchEnded(engine::Touch* touch) {
  if (!outsideDown_) {
    TouchControl::onTouchEnded(touch);
    return;
  }
  outsideDown_ = false;
  if ((touch && contain(touch)) || !canDismiss_) return;
  hide();
}
