#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/message/packet.h"
#include "core/request/network_requester.h"
#include "engine/base/object.h"
#include "engine/math/geometry.h"
#include "screens/game/notify_item.h"
#include "screens/registry/popup_ports.h"
#include "screens/shared/shared_events.h"
#include "ui/dialog/dialog_codes.h"
#include "ui/picture/image_info.h"
#include "ui/picture/image_requester.h"
#include "ui/screen/base_screen.h"

class BasePopup;
class LocalEvent;
class LoginSession;
class MessagePopup;
class MoneyFont;
class Obj;
class Packet;
class Popup;
class Toast;
class UsernamePopup;
class TouchControl;
class WaitingLayer;

// The base of every full screen. The dispatcher hands it one packet or event per frame and it
// routes it: popups newest first, then the concrete screen, then the shared handlers, the first
// taker ending the chain. It also carries the request builders (sendPacket goes through the login
// session when one is set), the per-screen services (toast, message, confirm, waiting, image
// requests, screenshot sharing; game_screen_services.cc the cached popups, notices, money labels
// and the back button) and the screen switch with its loading queue (game_screen_switch.cc).
// Main thread only.
class GameScreen : public BaseScreen, public NetworkRequester, public ImageRequester {
 public:
  enum class TransType { None = 0, Fade = 1, Slide = 2 };
  using Task = std::function<void()>;

  static constexpr float kTransitionSeconds = 0.25f;
  static constexpr float kLoadDelay = 0.06f;
  static constexpr float kHomeDispatchDelay = 1.0f;
  static constexpr float kNoticeSeconds = 3;
  static constexpr float kImageExpirySeconds = 10;
  static constexpr int kToastZ = 1200;
  static constexpr float kToastDrop = 100;
  // Toasts and messages of this many bytes or fewer are not shown.
  static constexpr size_t kShortestHidden = 3;
  static constexpr int kTextNoNetwork = 293;
  static constexpr int kTextNoSharedMeaning = 263;
  static constexpr int kBackButtonCode = shared_events::kBack;
  static constexpr int kOkCode = dialog::kOkCode;
  static constexpr int kCancelCode = dialog::kCancelCode;
  static constexpr float kBackButtonPadding = 10;
  static constexpr int kBackButtonZ = 10;
  static constexpr int kDropDownZ = 2000;
  static constexpr int kMoneyZ = 2048;
  static constexpr int kMoneyGainStyle = 5;
  static constexpr int kMoneyLossStyle = 4;
  static constexpr float kMoneyRise = 100;
  static constexpr float kMoneyRiseSeconds = 1;
  static constexpr float kMoneyFadeSeconds = 0.25f;
  static constexpr int kMessageHideTag = 0x3e55;
  static constexpr int kTextPasswordNew = 47;
  static constexpr int kTextPasswordOld = 48;
  static constexpr int kConfirmTitle = dialog::kConfirmTitle;
  static constexpr int kOkText = dialog::kOkText;
  static constexpr int kCancelText = dialog::kCancelText;
  static constexpr const char* kScreenshotFile = "pkscr.jpg";
  static constexpr const char* kNumberPlist = "number.plist";

  // Frame types handled before the routing chain.
  static constexpr signed char kResourceFrame = 1;
  static constexpr signed char kNoticeFrame = 2;
  static constexpr signed char kKeyFrame = 3;

  ~GameScreen() override;
  bool init() override;

  // The program's one login session (not owned): key frames and sends go through it. Null: sends
  // go straight to protocol::sendPacket and the packet waiting for the key stays in this screen.
  static void setSession(LoginSession* session);
  static LoginSession* getSession();

  // --- routing (AbstractScreen); true when something took the item
  void RecvPacket(Packet* packet) final { routePacket(packet); }
  void RecvEvent(LocalEvent* event) final { routeEvent(event); }
  bool routePacket(Packet* packet);
  bool routeEvent(LocalEvent* event);
  // The screen's own part of the chain.
  virtual bool onPacket(Packet* packet) { return false; }
  virtual bool onLocalEvent(int code, std::string& text) { return false; }
  // The shared handlers, after the screen (screens/shared/shared_packets.h).
  virtual bool globalPacket(Packet* packet);
  virtual bool globalEvent(LocalEvent* event);

  // --- what the shared handlers tell the screen
  // Account figures from a user packet (shared::loadInfo); a screen showing them refreshes.
  virtual void loadInfo(Packet* packet);
  // The own gold changed by `amount` (a transfer to the own user).
  virtual void onMoneyChanged(long long amount) {}
  // A private line was kept in the chat store.
  virtual void onChatRecv(Packet* packet) {}
  // A notice was handled (shown, kept or both).
  virtual void onNotifyChanged(Packet* item) {}
  // The mail screen open on a player's profile answers true: a profile reply is its own.
  virtual bool isProfileView() const { return false; }

  // --- JSON replies (screens/shared/json_routing.h)
  // The screen's first look at every reply (data may be null); true stops all further handling,
  // the hiding of the waiting layer included.
  virtual bool prepareJson(int type, int errorCode, const std::string& message, Obj* data,
                           Obj* json) {
    return false;
  }
  // A successful reply the shared code did not consume first; true stops the handling.
  virtual bool onJson(int type, Obj* json) { return false; }
  // The phone number now verified (empty: the one the login form kept) goes into the account
  // record; the phone popup, if any, hides.
  virtual void onUpdatePhone(const std::string& phone);
  // The phone popup in the mode, built once.
  virtual void showPhoneUpdate(int mode);

  // --- shared events and clicks (screens/shared/shared_events.h)
  // A notice's action code; acts on the home screen only.
  virtual void onNotifyClicked(int action);
  // The shell's friend list (a JSON array) and contact list text.
  virtual void onFriendList(Obj& friends) {}
  virtual void onContactList(const std::string& text) {}
  // The password-help user-name popup of the start screen: made once, emptied on every show.
  virtual void showUsernamePopup();
  // The user-name popup's clicks: 1 asks for the password help, the rest go to the screen.
  bool onUsernameEntered(int code, UsernamePopup& popup);
  UsernamePopup* getUsernamePopup() const { return usernamePopup_.get(); }
  // Cached popups with texts are made again in the new language.
  virtual void onLanguageChanged();
  // A notice: display kind 1 toasts it for 3 s, 3 goes to onAds, 0 and 2 to the drop-down
  // banner, anything else does nothing.
  void showNotice(NotifyItem* item);
  // The notice was opened: the notification centre drops it.
  void onScreenNotifyClicked(NotifyItem* item);
  virtual bool canPushNotify(NotifyItem* item) { return true; }
  virtual void onAds(NotifyItem* item) {}
  // The drop-down banner (built once, a touchable child at z 2000) shows the text.
  void showDropDown(const std::string& text, int type);
  // A request of a seated player: '$' and 'Q' only at the table with both players seated, any
  // other action at once (gameAction with "des" = user).
  void onBossAction(int action, const std::string& user);
  // Whether the user sits at this screen's table; only the table screen has seats.
  virtual bool hasSeat(const std::string& user) const { return false; }

  // --- NetworkRequester
  void sendPacket(Packet* packet) override;
  Packet* getPacketCache() const { return packetCache_.get(); }
  void setPacketCache(Packet* packet) { packetCache_ = packet; }

  // --- services
  void popToast(const std::string& text, float seconds);
  void popMessage(const std::string& text, float seconds);
  void onNoNetwork();
  // A new confirmation dialog (Popup::setupConfirm), shown; the handler sees every click of it
  // first.
  using ConfirmHandler = std::function<bool(int code, ITouchable* source, BasePopup* popup)>;
  Popup* showConfirm(const std::string& text, ConfirmHandler handler, const std::string& okText,
                     const std::string& title, const std::string& cancelText, int okCode,
                     int cancelCode, bool closable, bool dismissible, const std::string& okImage,
                     const std::string& cancelImage);
  // The usual confirmation (title 275, OK 257, cancel 255, -803 and -802, images IMG_BT3 and
  // IMG_BT1, closable): the callback gets the code of the button chosen, then the dialog
  // closes.
  using ConfirmCallback = std::function<bool(int code)>;
  Popup* showConfirm(const std::string& text, ConfirmCallback callback);
  // The same with its own texts; unless closable, the back key and outside taps leave it open.
  Popup* showConfirm(const std::string& text, ConfirmCallback callback, const std::string& okText,
                     const std::string& title, const std::string& cancelText, bool closable);
  // The callback of the newest usual confirmation (tests answer it directly).
  const ConfirmCallback& lastConfirm() const { return confirm_; }
  // The waiting layer (the spinner popup): centred for `seconds`; when they run out it hides and
  // clears the request queue.
  static constexpr float kWaitingSeconds = 15;
  virtual void showWaiting(float seconds = kWaitingSeconds);
  virtual void hideWaiting();
  bool isWaiting() const;
  WaitingLayer* getWaitingLayer() const { return waitingLayer_.get(); }
  MessagePopup* getMessagePopup() const { return messagePopup_.get(); }
  // The settings popup, built once.
  virtual void showSetting();
  // The send-chip popup, built once.
  void showSendChip();
  // The notification centre (popup_name::kNotifyCenter; traced while nobody registered it).
  void showNotifyCenter();
  // The password box, built once: the callback, title 47 (forNew) or 48, an empty field, shown.
  void showPasswordBox(PasswordBoxPort::Callback callback, bool forNew);
  // The popup (or banner) of that name built once through the popup registry and kept until the
  // screen goes; null when nobody registered it (traced).
  engine::Node* cachedPopup(const std::string& name);
  // The kept one, or null when it was never built.
  engine::Node* findCachedPopup(const std::string& name) const;

  // A money label for `amount` (none for 0) over the node's centre plus `offset` (the offset
  // alone without a node): it rises, fades and goes.
  void showMoneyAt(long long amount, const engine::Vec2& offset, engine::Node* node);
  void clearMoney();
  size_t moneyInFlight() const { return money_.size(); }
  // The back button (code -808), built once, its top-left corner at (x, visible height - y);
  // y -1 means y = x.
  void addBackButton(float x, float y = -1);
  engine::Node* getBackButton() const { return backButton_; }
  // Captures the screen to pkscr.jpg and has the shell share it, the point flipped against the
  // visible height.
  void shareScrShot(float x, float y);

  Toast* getToast() const { return toast_; }

  // --- ImageRequester (listeners are retained while they wait)
  void requestImage(IResource* listener, const std::string& key, const std::string& version,
                    const std::string& fallback) override;
  void cancelImage(IResource* listener, const std::string& key) override;
  // A resource frame arrived (or an HTTP picture was stored): every waiter of the key is told.
  void onDownloaded(const std::string& key, const std::string& version, const std::string& path);
  size_t waitingImages() const { return images_.size(); }

  // --- switching (game_screen_switch.cc)
  // Stops this screen, makes `next` current for dispatch at once and, 0.06 s later, puts it on
  // stage with the transition, then hands it `packet` (may be null). With setBack this screen
  // becomes its back screen. Returns next. The switch is traced unless the caller (the screen
  // registry) has traced it already.
  GameScreen* startTransition(GameScreen* next, TransType type, Packet* packet, bool setBack,
                              bool traced = false);
  // Runs when this screen is on stage: at once when it is already current and up, else with the
  // tasks of its switch.
  void addLoadingTask(Task task);
  // Runs the first task; true when more remain.
  bool loadingStep();
  void runAllLoadingSteps();
  size_t pendingTasks() const { return tasks_.size(); }
  bool isSwitching() const { return next_.get() != nullptr; }

  // The room list of a table game from any screen (screens/game/list_board.cc): game 11 opens
  // the rooms of 6; a game the server configuration switches off goes to onGameClosed instead.
  // Otherwise the game becomes the current one, its room list (command 10) is asked for and the
  // room screen opens with a fade, made with the column, room and level to focus (-1: none),
  // its waiting layer shown.
  static constexpr int kListRoomCommand = 10;
  void gotoListBoard(int gameId, int column, int roomId, int roomLevel);
  // The server switched the game off: any screen but home goes home (home toasts the name).
  virtual void onGameClosed(int gameId);

  // Puts a screen on stage with no screen to leave (start-up): current at once, then the same
  // steps as the end of a switch.
  static void present(GameScreen* next, TransType type, float seconds, Packet* packet);
  // The home screen: the current one (its waiting layer hidden), else a new one through the
  // screen registry, with dispatch held for 1 s. Null when no home screen is registered.
  static GameScreen* gotoHomeScreen();

  // A screen object to hand to startTransition: constructed and autoreleased, its init left
  // to the switch.
  template <typename T>
  static T* make() {
    T* screen = new T();
    screen->autorelease();
    return screen;
  }

  TransType getTransType() const { return transType_; }
  void setTransType(TransType type) { transType_ = type; }
  bool getLoaded() const { return loaded_; }
  void setLoaded(bool loaded) { loaded_ = loaded; }
  GameScreen* getBackScreen() const { return backScreen_.get(); }
  void setBackScreen(GameScreen* screen) { backScreen_ = screen; }

  // --- hooks
  virtual bool canBack() { return true; }
  // The home screen by default (through the screen registry).
  bool back() override;
  bool backPressed(bool flag) override;
  void globalClick(ITouchable* source) override;
  virtual std::string getBackground() const;
  void onStop() override;
  void onResume() override;
  void onPingChanged(bool fine) override {}
  void onEnter() override;

 protected:
  GameScreen();

 private:
  void showToastNow(const std::string& text, float seconds);
  void showMessageNow(const std::string& text, float seconds);
  bool isUp() const;
  std::vector<IPopup*> chainOrder() const;
  void exeLoad(float dt);
  void switchSceneTask(GameScreen* old, TransType type);
  void abandonSwitch();
  void putOnStage(TransType type, float seconds, Packet* packet);
  void scheduleDrain();
  void dropStaleImages();

  std::unordered_map<std::string, engine::Ref<ImageInfo>> images_;
  Toast* toast_ = nullptr;  // child
  engine::Ref<MessagePopup> messagePopup_;
  std::map<std::string, engine::Ref<engine::Node>> cached_;
  std::vector<engine::Ref<MoneyFont>> money_;
  engine::Node* backButton_ = nullptr;  // child
  std::deque<Task> tasks_;
  float loadDelay_ = 0;
  engine::Ref<GameScreen> next_;
  engine::Ref<Packet> handed_;
  // Set on a screen from startTransition until its scene-switch task has run.
  bool awaitingSwitch_ = false;
  GameScreen* switchFrom_ = nullptr;
  TransType transType_ = TransType::None;
  bool loaded_ = false;
  engine::Ref<WaitingLayer> waitingLayer_;
  engine::Ref<GameScreen> backScreen_;
  engine::Ref<Packet> packetCache_;
  ConfirmCallback confirm_;
  engine::Ref<UsernamePopup> usernamePopup_;
};
