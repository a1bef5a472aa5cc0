/*
 * Runs a screen's life, from the end of its enter transition, which turns on touches, the back key
 * and updates, to onStop, which turns them off and releases the popups. Each frame passes through
 * the screen's own onUpdate before the manager's dispatch. Touches are offered to the widgets
 * first, and the back key to the newest popup before the screen. The flag for closing the text
 * field on release is shared by all screens.
 */
#include "ui/screen/base_screen.h"

#include <algorithm>

#include "core/manager/super_manager.h"
#include "core/native/native_util.h"
#include "engine/actions/instant_actions.h"
#include "engine/base/director.h"
#include "engine/input/event.h"
#include "engine/resources/texture_cache.h"
#include "ui/builders/visible_area.h"
#include "ui/screen/text_field_focus.h"

namespace {

bool closeTextFieldOnRelease = true;

}  // namespace

BaseScreen::~BaseScreen() {
  // Popups kept elsewhere must be able to show again on another screen.
  popups_.releaseAll(true);
  removeAllChildren();
  background_.reset();
  if (SuperManager* manager = SuperManager::getInstance()) {
    // Clears the manager's pointer only while it still names this screen, so a successor already
    // set stays current.
    if (manager->getScreen() == this) manager->setScreen(nullptr);
  }
}

void BaseScreen::onEnterTransitionDidFinish() {
  TouchControl::onEnterTransitionDidFinish();
  onStart();
}

void BaseScreen::onStart() {
  if (isShownAsPopup()) return;
  started_ = true;
  // A stop earlier in this frame must not take the new listener away.
  stopActionByTag(kListenerRemovalTag);
  listenerRemovalPending_ = false;
  NativeUtil::sendScreenView(getName());
  enableTouch(true, kTouchPriority);
  setKeyboardEnabled(true);
  scheduleUpdate();
  engine::TextureCache::getInstance().removeUnusedTextures();
}

void BaseScreen::onStop() {
  if (isShownAsPopup()) return;
  started_ = false;
  NativeUtil::dismissAll();
  // Must come before the removal action is queued below, or it would cancel that action too.
  stopAllActions();
  enabled_ = false;
  setKeyboardEnabled(false);
  popups_.releaseAll(true);
  if (!isRunning()) {
    // Actions of a node outside the running scene wait; nothing would remove the listener.
    dropTouchListener();
  } else {
    // Touches may still arrive in this frame (routing is off); the listener goes in the next.
    auto* removal = engine::CallFunc::create([this] { dropTouchListener(); });
    removal->setTag(kListenerRemovalTag);
    // Tells onExit that the removal is still owed, in case the screen leaves the scene before the
    // action runs.
    listenerRemovalPending_ = true;
    runAction(removal);
  }
  unscheduleUpdate();
  engine::TextureCache::getInstance().removeUnusedTextures();
}

void BaseScreen::dropTouchListener() {
  listenerRemovalPending_ = false;
  enableTouch(false, kTouchPriority);
}

void BaseScreen::onExit() {
  // A stopped screen that leaves the scene does not step its actions any more.
  if (listenerRemovalPending_) {
    // The queued action is cancelled first, so the listener is not dropped a second time later.
    stopActionByTag(kListenerRemovalTag);
    dropTouchListener();
  }
  TouchControl::onExit();
}

void BaseScreen::onPause() {
  if (isShownAsPopup()) return;
  TextFieldFocus::close();
  freePlistIfNeed(true);
}

void BaseScreen::update(float dt) {
  // Holds the screen through the whole frame, since the hooks or the manager may switch screens
  // and let go of it.
  engine::Ref<BaseScreen> keep(this);
  TouchControl::update(dt);
  onUpdate(dt);
  if (SuperManager* manager = SuperManager::getInstance()) manager->update(dt);
}

bool BaseScreen::backPressed(bool flag) {
  if (IPopup* popup = topPopup()) {
    // goBack may hide the popup, which gives up the stack's reference to it.
    engine::Ref<engine::Node> keep(popup->getPopupNode());
    popup->goBack();
    return true;
  }
  return back();
}

void BaseScreen::onKeyReleased(int keyCode, engine::Event* event) {
  if (keyCode != engine::kKeyBack || !enabled_) return;
  engine::Ref<BaseScreen> keep(this);
  event->stopPropagation();
  backPressed(false);
}

bool BaseScreen::onTouchBegan(engine::Touch* touch) {
  // Each touch starts with closing switched on. A widget that opens a text field can switch it off
  // through willCloseKeyboard, which is why onTouchEnded routes the touch before it reads the
  // flag.
  closeTextFieldOnRelease = true;
  if (TouchControl::onTouchBegan(touch)) return true;
  TextFieldFocus::close();
  // No widget took the touch, so the screen records it as held; the end or cancel of a touch
  // resets the id to -1.
  if (touch) setHeldTouchId(touch->getId());
  return true;
}

void BaseScreen::onTouchEnded(engine::Touch* touch) {
  routeEnded(touch);
  setHeldTouchId(-1);
  if (closeTextFieldOnRelease) TextFieldFocus::close();
}

void BaseScreen::onTouchCancelled(engine::Touch* touch) {
  routeCancelled(touch);
  setHeldTouchId(-1);
}

void BaseScreen::setBackground(const std::string& image) {
  if (image.empty()) return;
  if (background_) {
    background_->setTexture(image);
    return;
  }
  engine::Sprite* sprite = engine::Sprite::create(image);
  if (!sprite) return;
  background_ = sprite;
  engine::Director& director = engine::Director::getInstance();
  engine::Size visible = director.getVisibleSize();
  sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  sprite->setPosition(visibleCentre());
  const engine::Size& size = sprite->getContentSize();
  if (size.width > 0 && size.height > 0) {
    // The larger ratio covers both directions: a 1000 by 720 picture in a 1280 by 720 area gives
    // max(1.28, 1) = 1.28. A picture larger than the area gives less than 1 and keeps its size.
    float cover = std::max(visible.width / size.width, visible.height / size.height);
    if (cover > 1) sprite->setScale(cover);
  }
  addChild(sprite, kBackgroundZ);
}

void BaseScreen::willCloseKeyboard(bool close) {
  closeTextFieldOnRelease = close;
}

bool BaseScreen::closesKeyboardOnRelease() {
  return closeTextFieldOnRelease;
}
