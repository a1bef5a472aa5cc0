/*
 * Common behaviour of the game's screens: routing packets and events, showing toasts and dialogs,
 * sharing image downloads and handling the back key. Packets and events go to the popups, then to
 * the screen's own handler, then to the shared handlers, stopping at the first that returns true.
 * Image requests for the same key wait together in images_ until onDownloaded answers them;
 * resource frames arrive there through routePacket. Texts that come while the screen is not up are
 * put off as loading tasks. The login session is one pointer shared by every screen and may be
 * null.
 */
#include "screens/game/game_screen.h"

#include <utility>
#include <vector>

#include "core/cache/storage.h"
#include "core/config/language.h"
#include "core/entry/game_time.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "core/manager/ports.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "core/protocol/send_packet.h"
#include "core/request/request_trace.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/input/touch.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/label.h"
#include "engine/scene/render_texture.h"
#include "screens/game/screen_images.h"
#include "screens/registry/popup_registry.h"
#include "screens/registry/screen_factory.h"
#include "screens/session/login_session.h"
#include "screens/session/packet_trace.h"
#include "screens/shared/json_routing.h"
#include "screens/shared/shared_events.h"
#include "screens/shared/shared_packets.h"
#include "screens/start/password_help.h"
#include "screens/start/username_popup.h"
#include "ui/dialog/message_popup.h"
#include "ui/dialog/popup.h"
#include "ui/dialog/waiting_layer.h"
#include "ui/label/money_font.h"
#include "ui/touch/touchable.h"
#include "ui/widgets/toast.h"

namespace {

// Just stored by setSession and not deleted here, so whoever sets it must reset it to null before
// the session goes away.
LoginSession* g_session = nullptr;

}  // namespace

void GameScreen::setSession(LoginSession* session) {
  g_session = session;
}
LoginSession* GameScreen::getSession() {
  return g_session;
}

GameScreen::GameScreen() : waitingLayer_(WaitingLayer::create(this)) {}

GameScreen::~GameScreen() {
  abandonSwitch();
  clearMoney();
}

bool GameScreen::init() {
  if (!BaseScreen::init()) return false;
  setBackground(getBackground());
  loadPlist(kNumberPlist);
  return true;
}

std::string GameScreen::getBackground() const {
  return entry::ImageName::IMG_BG;
}

// --- routing

bool GameScreen::routePacket(Packet* packet) {
  if (!packet) return false;
  // A handler may switch screens and drop the last other reference; this one keeps the object
  // valid until routing ends.
  engine::Ref<GameScreen> keep(this);
  tracePacketIn(*packet);
  if (LatencyMonitor* monitor = manager_->getLatencyMonitor()) monitor->onPacket();
  // Notice, key and resource frames end here and never reach the popups or onPacket, even when
  // nobody had a use for them.
  switch (packet->getType()) {
    case kNoticeFrame:
      popToast(packet->getString("message"), kNoticeSeconds);
      hideWaiting();
      if (getName() == screen_name::kStart) {
        // The retry starts from the form: what the stopped connection still had queued (a
        // login reply on its way) would log in and reconnect behind the user's back.
        if (g_session) {
          g_session->stopNetwork();
        } else {
          manager_->stopNetwork();
        }
        manager_->clearQueue(false);
      }
      return true;
    case kKeyFrame:
      if (g_session) g_session->onPacket(packet);
      return true;
    case kResourceFrame:
      onDownloaded(packet->getString("reskey"), packet->getString("version"),
                   packet->getString("url"));
      return true;
    default:
      break;
  }
  for (IPopup* popup : chainOrder()) {
    // A popup may close itself while handling the packet, so its node is held until the call has
    // returned.
    engine::Ref<engine::Node> hold(popup->getPopupNode());
    if (popup->onPacket(packet)) return true;
  }
  if (onPacket(packet)) return true;
  return globalPacket(packet);
}

bool GameScreen::routeEvent(LocalEvent* event) {
  if (!event) return false;
  engine::Ref<GameScreen> keep(this);
  trace::emit("event", describeEvent(event->code, event->text));
  for (IPopup* popup : chainOrder()) {
    engine::Ref<engine::Node> hold(popup->getPopupNode());
    // A fresh copy per popup: whatever one handler does to the text, the next still gets the
    // event's own.
    std::string text = event->text;
    if (popup->onLocalEvent(event->code, text)) return true;
  }
  std::string text = event->text;
  if (onLocalEvent(event->code, text)) return true;
  return globalEvent(event);
}

std::vector<IPopup*> GameScreen::chainOrder() const {
  std::vector<IPopup*> popups = getPopups();
  // The last popup in getPopups gets the first chance. The result is a separate list, so popups
  // opened or closed by a handler do not disturb the loop over it.
  return {popups.rbegin(), popups.rend()};
}

bool GameScreen::globalPacket(Packet* packet) {
  // The shared packet handlers see just what the JSON routing did not take.
  if (json_routing::route(*this, packet)) return true;
  return shared::handlePacket(*this, packet);
}

void GameScreen::loadInfo(Packet* packet) {
  if (packet) shared::loadInfo(*packet);
}
bool GameScreen::globalEvent(LocalEvent* event) {
  return event && shared_events::handleEvent(*this, *event);
}

void GameScreen::onNotifyClicked(int action) {
  shared_events::notifyClicked(*this, action);
}
void GameScreen::showUsernamePopup() {
  // Built on first use and reopened afterwards, until a language change drops it.
  if (!usernamePopup_) {
    UsernamePopup* popup = UsernamePopup::create();
    // The handler belongs to the popup, so the popup outlives every call.
    popup->setConfirmHandler([this, popup](int code, ITouchable*, BasePopup*) {
      return onUsernameEntered(code, *popup);
    });
    usernamePopup_ = popup;
  }
  usernamePopup_->open();
}
bool GameScreen::onUsernameEntered(int code, UsernamePopup& popup) {
  return PasswordHelp::onEntered(*this, popup, code);
}
void GameScreen::onLanguageChanged() {
  // The next showUsernamePopup then builds a new one instead of reopening the one made under the
  // old language.
  usernamePopup_.reset();
}

void GameScreen::sendPacket(Packet* packet) {
  if (!packet) return;
  // With a session the packet is entirely its business; the packet cache of this screen is set
  // just on the direct path below.
  if (g_session) {
    g_session->send(packet);
    return;
  }
  engine::Ref<GameScreen> keep(this);
  protocol::sendPacket(packet, manager_->getMainConnection(), *manager_,
                       [this](Packet* kept) { setPacketCache(kept); });
}

// --- toasts and messages

bool GameScreen::isUp() const {
  // A screen that is running but waiting for its switch counts as not up, so its toasts and
  // messages are queued too.
  return isRunning() && !awaitingSwitch_;
}

void GameScreen::popToast(const std::string& text, float seconds) {
  // The size is in bytes, not characters; an empty text is dropped here as well.
  if (text.size() <= kShortestHidden) return;
  if (!isUp()) {
    // The task calls popToast again, so isUp is checked anew when it runs. The text is captured by
    // value because the caller's string may be gone by then.
    addLoadingTask([this, text, seconds] { popToast(text, seconds); });
    return;
  }
  showToastNow(text, seconds);
}

void GameScreen::showToastNow(const std::string& text, float seconds) {
  trace::emit("toast", text);
  // One toast serves the whole life of the screen, and its position is worked out just once, here.
  if (!toast_) {
    toast_ = Toast::create();
    const engine::Size& visible = engine::Director::getInstance().getVisibleSize();
    toast_->setPosition(
        engine::Vec2(visible.width / 2, visible.height / 2 - entry::scalef(kToastDrop)));
    addChild(toast_, kToastZ);
  }
  toast_->show(text, seconds, engine::Color3::white());
}

void GameScreen::popMessage(const std::string& text, float seconds) {
  if (text.size() <= kShortestHidden) return;
  if (!isUp()) {
    addLoadingTask([this, text, seconds] { popMessage(text, seconds); });
    return;
  }
  showMessageNow(text, seconds);
}

void GameScreen::showMessageNow(const std::string& text, float seconds) {
  trace::emit("message", text);
  if (!messagePopup_) messagePopup_ = MessagePopup::create();
  MessagePopup* popup = messagePopup_.get();
  popup->setMessage(text);
  // The hide still pending from the previous message would close this one early: after a 3 second
  // message, a new one shown 2 seconds later would vanish after 1.
  popup->stopActionByTag(kMessageHideTag);
  popup->show();
  // With 1 second or less the message gets no timed hide; onNoNetwork passes 0 for this.
  if (seconds > 1) {
    engine::Action* hide = engine::Sequence::create(
        engine::DelayTime::create(seconds), engine::CallFunc::create([popup] { popup->hide(); }));
    hide->setTag(kMessageHideTag);
    popup->runAction(hide);
  }
}

void GameScreen::onNoNetwork() {
  popMessage(entry::getString(kTextNoNetwork), 0);
}

Popup* GameScreen::showConfirm(const std::string& text, ConfirmHandler handler,
                               const std::string& okText, const std::string& title,
                               const std::string& cancelText, int okCode, int cancelCode,
                               bool closable, bool dismissible, const std::string& okImage,
                               const std::string& cancelImage) {
  trace::emit("confirm", text);
  Popup* popup = Popup::create();
  if (!popup) return nullptr;
  popup->setupConfirm(text, std::move(handler), okText, title, cancelText, okCode, cancelCode,
                      closable, okImage, cancelImage);
  // A dialog that is not closable cannot be dismissed either, whatever the caller passed.
  popup->setCanDismiss(closable && dismissible);
  popup->show();
  return popup;
}

Popup* GameScreen::showConfirm(const std::string& text, ConfirmCallback callback) {
  return showConfirm(text, std::move(callback), entry::getString(kOkText),
                     entry::getString(kConfirmTitle), entry::getString(kCancelText), true);
}

Popup* GameScreen::showConfirm(const std::string& text, ConfirmCallback callback,
                               const std::string& okText, const std::string& title,
                               const std::string& cancelText, bool closable) {
  confirm_ = callback;
  auto handler = [callback](int code, ITouchable*, BasePopup* popup) {
    // Other codes are reported as not handled and leave the dialog open.
    if (code != kOkCode && code != kCancelCode) return false;
    // The dialog may go with the hide; the callback may show another one.
    engine::Ref<BasePopup> keep(popup);
    // Hidden before the callback runs, so a dialog the callback opens is not affected by this
    // hide.
    popup->hide();
    if (callback) callback(code);
    return true;
  };
  // Passing closable twice makes the dialog dismissible exactly when it is closable.
  return showConfirm(text, handler, okText, title, cancelText, kOkCode, kCancelCode, closable,
                     closable, entry::ImageName::IMG_BT3, entry::ImageName::IMG_BT1);
}

void GameScreen::showWaiting(float seconds) {
  trace::emit("waiting", std::to_string(seconds));
  waitingLayer_->show(seconds);
  waitingLayer_->setLocation(nullptr, true);
}

void GameScreen::hideWaiting() {
  waitingLayer_->hide();
}

bool GameScreen::isWaiting() const {
  return waitingLayer_->isShowing();
}

void GameScreen::shareScrShot(float x, float y) {
  const float height = engine::Director::getInstance().getVisibleSize().height;
  engine::captureScreen(
      [x, y, height](bool ok, const std::string& path) {
        // Flips y from the bottom edge to the top edge: at a height of 720, y 100 becomes 620. The
        // height was read before the capture, since this callback may run later.
        if (ok) NativeUtil::shareImage(path, x, height - y);
      },
      kScreenshotFile);
}

void GameScreen::globalClick(ITouchable* source) {
  if (!source) return;
  engine::Touch* touch = source->getTouch();
  // A click without a touch is handled as if it came from the origin.
  const engine::Vec2 at = touch ? touch->getLocation() : engine::Vec2();
  if (shared_events::handleClick(*this, source->getCode(), at.x, at.y)) return;
  popToast(entry::getString(kTextNoSharedMeaning), kNoticeSeconds);
}

// --- image requests

void GameScreen::requestImage(IResource* listener, const std::string& key,
                              const std::string& version, const std::string& fallback) {
  // Reaches here only from code; a null listener has nobody to answer.
  if (!listener) return;
  // Without a key there is nothing to look up or download, so the fallback is the only possible
  // answer.
  if (key.empty()) {
    if (!fallback.empty()) deliverResource(listener, key, version, fallback);
    return;
  }
  Storage& storage = manager_->getStorage();
  const int id = Storage::cacheId(key);
  const bool hasFile = storage.hasFile(id);
  const bool sameVersion = hasFile && storage.getVersion(id) == version;
  if (hasFile) {
    deliverResource(listener, key, version, storage.fullPath(id));
    if (sameVersion) return;
  } else if (!fallback.empty()) {
    deliverResource(listener, key, version, fallback);
  }
  // Done before the lookup: joining a request that was never answered would leave the new listener
  // waiting, while a dropped one is requested again below.
  dropStaleImages();
  auto found = images_.find(key);
  if (found != images_.end()) {
    // A download for this key is already under way, and its answer goes to every listener in the
    // entry.
    found->second->push(listener);
    return;
  }
  engine::Ref<ImageInfo> info(ImageInfo::create(entry::currentTime()));
  // A refused listener leaves no entry behind and starts no download.
  if (!info->push(listener)) return;
  // Entered before the request goes out, because onDownloaded ignores keys that are not in the
  // table.
  images_[key] = info;
  // Matches at the start of the key only, so https urls count too. Urls go out without the
  // version; other keys are downloaded with it.
  if (key.rfind("http", 0) == 0) {
    manager_->requestImage(key);
  } else {
    download(key, version);
  }
}

void GameScreen::cancelImage(IResource* listener, const std::string& key) {
  auto found = images_.find(key);
  if (found == images_.end()) return;
  engine::Ref<ImageInfo> info = found->second;
  info->remove(listener);
  // Once the last listener has gone, a late answer finds no entry and is ignored. The download
  // itself is not stopped here.
  if (info->empty()) images_.erase(key);
}

void GameScreen::dropStaleImages() {
  const double now = entry::currentTime();
  for (auto it = images_.begin(); it != images_.end();) {
    // Listeners of an expired entry are dropped without a call.
    if (it->second->requestTime() + kImageExpirySeconds < now) {
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

void GameScreen::onDownloaded(const std::string& key, const std::string& version,
                              const std::string& path) {
  auto found = images_.find(key);
  if (found == images_.end()) return;
  // Off the table before the calls: a listener may ask for the same key again.
  engine::Ref<ImageInfo> info = found->second;
  images_.erase(found);
  // The file may have been rewritten under the same path; the texture cached from the old content
  // would otherwise be shown again. An empty path skips this but is still passed on to the
  // listeners.
  if (!path.empty()) engine::TextureCache::getInstance().removeTextureForKey(path);
  engine::Ref<GameScreen> keep(this);
  info->notify(key, version, path);
}

// --- lifecycle

bool GameScreen::back() {
  gotoHomeScreen();
  return true;
}

bool GameScreen::backPressed(bool flag) {
  // The order decides what the key closes: this screen when shown as a popup, then the top popup,
  // then the screen itself.
  if (isShownAsPopup()) {
    hide();
    return true;
  }
  if (IPopup* popup = topPopup()) {
    engine::Ref<engine::Node> keep(popup->getPopupNode());
    popup->goBack();
    // With the flag set, one press closes the popup and goes on to leave the screen.
    if (!flag) return true;
  }
  if (!backScreen_) return back();
  // The press counts as handled although nothing moves, so the caller does not act on it.
  if (!canBack()) return true;
  startTransition(backScreen_.get(), transType_, nullptr, false);
  return true;
}

void GameScreen::onStop() {
  BaseScreen::onStop();
  // The notification centre closes with the screen, once it exists.
  PopupRegistry& popups = PopupRegistry::getInstance();
  if (popups.has(popup_name::kNotifyCenterHide)) {
    popups.call(popup_name::kNotifyCenterHide, *this, nullptr);
  }
}

void GameScreen::onResume() {
  BaseScreen::onResume();
  if (auto* banner = findCachedPopup(popup_name::kDropDown)) {
    // A hidden banner stays as it is; a visible one is run again if it implements the port.
    if (auto* port = dynamic_cast<DropDownPort*>(banner); port && banner->isVisible()) {
      port->runAgain();
    }
  }
  clearMoney();
}

void GameScreen::onEnter() {
  BaseScreen::onEnter();
  // A screen that already has content is left alone. An empty one gets a black layer with its name
  // and an exit hint, and these children keep a second entry from adding them again.
  if (getChildrenCount() > 0) return;
  const engine::Size& visible = engine::Director::getInstance().getVisibleSize();
  addChild(engine::ColorLayer::create(engine::Color3::black(), 255, visible.width, visible.height));
  auto* name =
      engine::Label::createWithTTF(getName(), "fonts/RobotoSlab-Light.ttf", entry::scalef(55));
  name->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
  addChild(name);
  auto* hint = engine::Label::createWithTTF("<Press Esc to Exit>", "fonts/RobotoSlab-Light.ttf",
                                            entry::scalef(25));
  hint->setPosition(engine::Vec2(visible.width / 2, visible.height / 2 - entry::scalef(50)));
  addChild(hint);
}
