/*
 * Maps local events, button codes and notice actions to calls on the current screen. handleEvent
 * passes login and connection events to the LoginSession and answers the others itself;
 * handleClick and notifyClicked turn numbers into screen calls, server requests or newly opened
 * screens. The contact list lives in file-level state, so it outlasts the screen that was current
 * when it came. Each of these entry points holds a reference to the screen while it acts, because
 * a call may replace it.
 */
#include "screens/shared/shared_events.h"

#include "core/app/screen_registry.h"
#include "core/config/language.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "core/net/net_event_code.h"
#include "core/net/server_list.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"
#include "screens/game/game_screen.h"
#include "screens/registry/popup_registry.h"
#include "screens/registry/screen_args.h"
#include "screens/registry/screen_factory.h"
#include "screens/session/login_session.h"
#include "screens/shared/json_routing.h"

namespace shared_events {
namespace {

constexpr int kTextTerms = 15;

std::string g_contacts;
bool g_contactsLoaded = false;

bool isSessionEvent(int code) {
  return code == kLoginToken || code == kNextServerEvent || code == kNoServerEvent ||
         isConnectionEvent(code);
}

// The shell's purchase result: a JSON object with "uid" and "data" texts. Anything else is
// dropped, so a broken result never sends half a request.
void sendPurchase(GameScreen& screen, const std::string& text) {
  engine::Ref<Obj> purchase = engine::Ref<Obj>::adopt(Obj::parse(text));
  if (!purchase || purchase->getType() != Obj::ObjType::Map || !purchase->contain("uid") ||
      !purchase->contain("data")) {
    trace::emit("purchase", "result refused");
    return;
  }
  // Only "uid" and "data" are required; a result without "signature" or "moneytype" is still sent,
  // with an empty text and 0.
  screen.chargingIap(purchase->getString("uid", ""), purchase->getString("data", ""),
                     purchase->getString("signature", ""), purchase->getInt("moneytype", 0));
}

void onFriends(GameScreen& screen, const std::string& text) {
  engine::Ref<Obj> friends = engine::Ref<Obj>::adopt(Obj::parse(text));
  // The list must be a JSON array. Anything else leaves the screen untouched, though handleEvent
  // still reports the event as taken.
  if (!friends || friends->getType() != Obj::ObjType::Array) {
    trace::emit("friends", "list refused");
    return;
  }
  screen.onFriendList(*friends);
}

void openNamed(const char* name, const engine::Ref<Packet>& args) {
  ScreenFactory::getInstance().open(name, GameScreen::TransType::Fade, args.get());
}

}  // namespace

bool handleEvent(GameScreen& screen, const LocalEvent& event) {
  engine::Ref<GameScreen> keep(&screen);
  const int code = event.code;
  if (isSessionEvent(code)) {
    LoginSession* session = GameScreen::getSession();
    // The session's answer is final: these codes never reach the switch below, and without a
    // session the event counts as not handled.
    return session && session->onEvent(code, event.text);
  }
  switch (code) {
    case kFriendList:
      onFriends(screen, event.text);
      return true;
    case kContactList:
      // Stored before the screen is told, so contactList() already returns the new list inside
      // onContactList. The separate flag lets an empty list count as one that has arrived.
      g_contacts = event.text;
      g_contactsLoaded = true;
      screen.onContactList(g_contacts);
      return true;
    case kShowWaiting:
    case kShowWaitingToo:
      screen.showWaiting();
      return true;
    case kPurchase:
    case kPurchaseRestored:
      sendPurchase(screen, event.text);
      return true;
    case kHideWaiting:
      screen.hideWaiting();
      return true;
    case json_routing::kEventMessage:
      screen.popMessage(event.text, 0);
      return true;
    case json_routing::kEventToast:
      screen.popToast(event.text, 3);
      return true;
    default:
      return false;
  }
}

bool handleClick(GameScreen& screen, int code, float x, float y) {
  engine::Ref<GameScreen> keep(&screen);
  GameManager* manager = GameManager::getInstance();
  switch (code) {
    case kSendChip:
      screen.showSendChip();
      return true;
    case kScreenshot:
      // The share starts from the top left corner, not from the button.
      screen.shareScrShot(0, 0);
      return true;
    case kNotices:
      screen.showNotifyCenter();
      return true;
    case kTerms:
      // Without a manager or a terms address both link and page are empty, so openWebPage opens
      // nothing, yet the click still counts as taken.
      json_routing::openWebPage(entry::getString(kTextTerms), manager ? manager->getTerm() : "",
                                "");
      return true;
    case kBack:
      screen.backPressed(false);
      return true;
    case kTopUp:
      screen.listCharging();
      screen.showWaiting();
      return true;
    case kSettings:
      screen.showSetting();
      return true;
    case kPasswordHelp:
      // On other screens the code is taken without any effect, so the caller does not treat it as
      // unknown.
      if (screen.getName() == screen_name::kStart) screen.showUsernamePopup();
      return true;
    case kHotline:
      if (manager && !manager->getHotLine().empty()) NativeUtil::call(manager->getHotLine());
      return true;
    default:
      return false;
  }
}

void notifyClicked(GameScreen& screen, int action) {
  if (screen.getName() != screen_name::kHome) return;
  engine::Ref<GameScreen> keep(&screen);
  // Raised before the action is known. The JSON requests rely on json_routing::route to lower it
  // when their reply comes; an unknown action sends nothing, so the default branch lowers it
  // again.
  screen.showWaiting();
  switch (action) {
    case 0:
      // The numbers asked for here match the types runSwitch handles in json_routing.cc: 90 opens
      // the event screen, 30 and 20 the lottery and football grids, 100 and 110 the fortune and
      // spin screens.
      screen.jsonRequest(90);
      break;
    case 1:
      // Command 153 is shared::kArena, whose successful reply opens the arena screen in
      // shared_packets.cc.
      screen.gameAction(153, "", "", "");
      break;
    case 2:
      screen.jsonRequest(30);
      break;
    case 3:
      screen.jsonRequest(20);
      break;
    case 4:
      screen.jsonRequest(100);
      break;
    case 5:
      screen.jsonRequest(110);
      break;
    case 6:
      screen.listCharging();
      break;
    case 7: {
      // The news opens from the tap itself: its notices go first.
      engine::Ref<Packet> request(createPacket(0));
      // The packet only carries the action number to the popup handler; it is not sent to the
      // server here.
      request->add("action", 7);
      PopupRegistry::getInstance().call(popup_name::kNotifyRemove, screen, request.get());
      openNamed(screen_name::kAchieve, screen_args::achieve(screen_args::kNews));
      break;
    }
    case 8:
      openNamed(screen_name::kEmail, screen_args::email(screen_args::kFriends, ""));
      break;
    case 11: {
      GameManager* manager = GameManager::getInstance();
      // Command 58 is shared::kProfile, asked for the player's own name.
      screen.gameAction(58, "", "username", manager ? manager->getUsername() : "");
      break;
    }
    default:
      screen.hideWaiting();
      break;
  }
}

// Returns a reference to the stored text, so the next contact event or a reset changes what the
// caller sees; copy it to keep it.
const std::string& contactList() {
  return g_contacts;
}
bool contactListLoaded() {
  return g_contactsLoaded;
}
// Clears the flag together with the text, so an empty list afterwards reads as "none came" and not
// as "came empty".
void resetContactList() {
  g_contacts.clear();
  g_contactsLoaded = false;
}

}  // namespace shared_events
