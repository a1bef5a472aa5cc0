/*
 * Carries out the server commands that mean the same on every screen. handlePacket guards against
 * a null packet or manager, keeps the screen and packet alive and picks a handler by command
 * number; the handlers reach popups through PopupRegistry and screens through ScreenFactory. JSON
 * replies continue in json_routing::route and login replies in the LoginSession. The update prompt
 * is a separate path, from openUpdate to openUpdateLink. Two things are remembered between calls:
 * the time of the last invitation, kept here, and the update-declined flag, kept in the manager.
 */
#include "screens/shared/shared_packets.h"

#include <limits>
#include <string_view>

#include "core/app/screen_registry.h"
#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/data/base64.h"
#include "core/entry/game_time.h"
#include "core/entry/sound.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "screens/game/game_screen.h"
#include "screens/registry/popup_registry.h"
#include "screens/registry/screen_args.h"
#include "screens/registry/screen_factory.h"
#include "screens/session/account_info.h"
#include "screens/session/login_session.h"
#include "screens/shared/json_routing.h"
#include "ui/dialog/dialog_codes.h"

namespace shared {
namespace {

constexpr int kTextLongLine = 91;
constexpr int kTextTopUp = 264;
constexpr int kTextUpdateOk = 276;
constexpr int kTextUpdateLater = 277;
constexpr int kTextUpdateQuit = 278;

// The last time an invitation was shown; far in the past so the first one passes.
double g_lastInvite = -1e9;

constexpr std::string_view kSmsScheme = "sms://";

bool onBoard(const GameScreen& screen) {
  return screen.getName() == screen_name::kBoard;
}

// Adds without overflow, which would be undefined for signed numbers, by comparing against the
// limit before adding. With gold at the maximum minus 5 and an amount of 10, gold is above the
// maximum minus 10, so the result is the maximum itself.
long long addSaturated(long long gold, long long amount) {
  if (amount > 0 && gold > std::numeric_limits<long long>::max() - amount) {
    return std::numeric_limits<long long>::max();
  }
  if (amount < 0 && gold < std::numeric_limits<long long>::min() - amount) {
    return std::numeric_limits<long long>::min();
  }
  return gold + amount;
}

// The source's side of a transfer is left to the account figures the server sends next (113):
// "srcmount" does not say whether it is the amount taken or the source's balance.
void onTransfer(GameScreen& screen, const Packet& packet) {
  // Tournament chips are not part of the gold figure, so such a transfer changes nothing here.
  if (packet.getInt("moneytype") == kTournamentChips) return;
  GameManager* manager = GameManager::getInstance();
  // The empty-name check comes first, so before a username is set no transfer is credited, not
  // even one with an empty "des".
  if (manager->getUsername().empty() || !manager->isMe(packet.getString("des"))) return;
  const long long amount = packet.getInt("desmount");
  manager->setGold(addSaturated(manager->getGold(), amount));
  screen.onMoneyChanged(amount);
  if (!onBoard(screen)) entry::playSound("chip", false);
}

void onChat(GameScreen& screen, Packet* packet) {
  GameManager* manager = GameManager::getInstance();
  const std::string from = packet->getString("from");
  // Returns before the store and the screen see the line, so in restricted mode a system line
  // leaves no trace anywhere.
  if (from == kSystemSender && manager->isForeign()) return;
  // The store and the screen get the packet with "msg" still in Base64; only the banner text below
  // is decoded.
  PopupRegistry::getInstance().call(popup_name::kChatStore, screen, packet);
  screen.onChatRecv(packet);
  const std::string text = entry::decodeBase64(packet->getString("msg"));
  // size() counts bytes, not characters: 29 bytes are shown as they are, while 15 two-byte letters
  // make 30 and give text 91 with the sender's name. An empty line also falls back to that text.
  const bool shortLine = !text.empty() && text.size() < kBannerTextLimit;
  screen.showDropDown(shortLine ? from + ": " + text : formatString(kTextLongLine, from),
                      kBannerType);
}

void onInvite(GameScreen& screen, Packet* packet) {
  GameManager* manager = GameManager::getInstance();
  const std::string name = screen.getName();
  if (name == screen_name::kBoard || name == screen_name::kArena) return;
  if (!manager->getConfig(ConfigType::Invite)) return;
  const int level = packet->getInt("rlevel");
  // Level 0 passes whatever the column, level 1 never does, and any other level needs column 1:
  // level 2 with column 1 is accepted, level 2 with column 0 is not.
  const bool accepted = level == 0 || (level != 1 && packet->getInt("rcolumn") == 1);
  if (!accepted) return;
  const double now = entry::currentTime();
  // An invitation exactly at the gap is still refused: after one shown at 100, the next passes
  // only later than 105.
  if (g_lastInvite >= now - kInviteGapSeconds) return;
  // The time is recorded only when the popup call succeeds, so an invitation that was not taken
  // does not hold back the next one.
  if (!PopupRegistry::getInstance().call(popup_name::kInvite, screen, packet)) return;
  g_lastInvite = now;
  manager->setDispatchDelay(kInviteDispatchDelay);
}

void onProfile(GameScreen& screen, Packet* packet, int code) {
  if (code != 0) return;
  GameManager* manager = GameManager::getInstance();
  const std::string user = packet->getString("username");
  // The player's own profile also refreshes the account figures, before and regardless of how the
  // profile is displayed.
  if (!manager->getUsername().empty() && manager->isMe(user)) screen.loadInfo(packet);
  // On the board the profile is a popup, so the player stays at the table; elsewhere it opens as a
  // view of the mail screen.
  if (onBoard(screen)) {
    PopupRegistry::getInstance().call(popup_name::kProfile, screen, packet);
    return;
  }
  // With a profile view already open, no second one is opened on top of it.
  if (screen.getName() == screen_name::kEmail && screen.isProfileView()) return;
  engine::Ref<Packet> args = screen_args::email(screen_args::kProfile, user);
  ScreenFactory::getInstance().open(screen_name::kEmail, GameScreen::TransType::Slide, args.get(),
                                    packet, true);
}

void onTopUp(GameScreen& screen, const Packet& packet) {
  screen.hideWaiting();
  // The dialog stands on this screen and goes with it, so the screen outlives the callback.
  GameScreen* owner = &screen;
  auto answer = [owner](int code) {
    if (code == dialog::kOkCode) {
      // The same two calls as the shared top-up button in shared_events::handleClick.
      owner->listCharging();
      owner->showWaiting();
    }
    return true;
  };
  screen.showConfirm(packet.getString("message"), answer, entry::getString(kTextTopUp),
                     entry::getString(dialog::kConfirmTitle), "", true);
}

void onSmsHelp(GameScreen& screen, const Packet& packet) {
  GameManager* manager = GameManager::getInstance();
  const std::string port = packet.getString("port");
  // Only for the name this screen asked the help for.
  if (!screen.requestState().getString("username", "").empty() && !port.empty()) {
    NativeUtil::sendSms(port, packet.getString("syntax"));
  }
  screen.hideWaiting();
  // The connection is stopped whether or not a message was sent. The session does it when there is
  // one; otherwise the manager is asked directly.
  if (LoginSession* session = GameScreen::getSession()) {
    session->stopNetwork();
  } else {
    manager->stopNetwork();
  }
}

void onArena(GameScreen& screen, Packet* packet, int code) {
  // On the board even a successful entry only shows its message, so the table is not left.
  if (!onBoard(screen) && code == 0) {
    // The arena screen is made from the entry itself.
    ScreenFactory::getInstance().open(screen_name::kArena, GameScreen::TransType::Fade, packet);
    return;
  }
  screen.popToast(packet->getString("message"), kToastSeconds);
}

}  // namespace

bool handlePacket(GameScreen& screen, Packet* packet) {
  if (!packet) return false;
  GameManager* manager = GameManager::getInstance();
  // The handlers above use getInstance() without a check of their own and rely on this one.
  if (!manager) return false;
  engine::Ref<GameScreen> keep(&screen);
  // Keeps the packet alive as well, since handlers go on reading it after calls into popups and
  // screens.
  engine::Ref<Packet> hold(packet);
  const int code = packet->getInt("code");
  PopupRegistry& popups = PopupRegistry::getInstance();
  switch (packet->getName()) {
    case kLogin:
    case kLogout:
    case kQuickRegistration:
      // The session decides whether the reply was taken; without one it is reported as not
      // handled.
      if (LoginSession* session = GameScreen::getSession()) return session->onPacket(packet);
      return false;
    case kJoinBoard:
      popups.call(popup_name::kJoinBoard, screen, packet);
      return true;
    case kTransfer:
      onTransfer(screen, *packet);
      return true;
    case kChat:
    case kChat2:
      onChat(screen, packet);
      return true;
    case kInvite:
      onInvite(screen, packet);
      return true;
    case kNews:
      showNews(*packet);
      return true;
    case kProfile:
      onProfile(screen, packet, code);
      return true;
    case kTopUp:
      onTopUp(screen, *packet);
      return true;
    case kNotice:
      // The centre builds the item, checks it is for the own user and tells the screen.
      if (!manager->isForeign()) popups.call(popup_name::kNotice, screen, packet);
      return true;
    case kSmsHelp:
      onSmsHelp(screen, *packet);
      return true;
    case kUserInfo:
      screen.loadInfo(packet);
      return true;
    case kLevelReward:
      if (!manager->isForeign()) popups.call(popup_name::kLevelReward, screen, packet);
      return true;
    case kJsonReply:
      return json_routing::route(screen, packet);
    case kToast:
      screen.popToast(packet->getString("message"), kToastSeconds);
      return true;
    case kArena:
      onArena(screen, packet, code);
      return true;
    default:
      return false;
  }
}

void loadInfo(Packet& packet) {
  if (GameManager* manager = GameManager::getInstance()) loadAccountInfo(*manager, packet);
}

void showNews(Packet& packet) {
  std::string title = packet.getString("title");
  std::string content = packet.getString("content");
  // Decoding a second time would garble the text, so the packet is rewritten with the plain title
  // and content and marked. A later call with the same packet goes straight to the web view.
  if (!packet.contain("auto")) {
    content = entry::decodeBase64(content);
    title = entry::convertToUpper(entry::decodeBase64(title));
    packet.add("title", title);
    packet.add("content", content);
    packet.add("auto", 1);
  }
  NativeUtil::openWebview(title, "", content);
}

void openUpdate(GameScreen& screen, const std::string& text, const std::string& link, bool force) {
  GameManager* manager = GameManager::getInstance();
  // A forced prompt ignores an earlier refusal; an optional one stays away after it.
  if (!manager || (!force && manager->isUpdateDeclined())) return;
  // The link is captured by value because the answer comes after openUpdate has returned, when the
  // caller's string may be gone.
  auto answer = [link, force](int code) {
    GameManager* app = GameManager::getInstance();
    if (code == dialog::kOkCode) {
      openUpdateLink(link);
    } else if (app) {
      // Any code other than OK counts as declining, not only the cancel button.
      app->setUpdateDeclined(true);
    }
    // Comes last, so an accepted forced update has handed over its link before the application
    // stops.
    if (force && app) app->stop();
    return true;
  };
  // A forced prompt has no way around it but its buttons.
  screen.showConfirm(text, answer, entry::getString(kTextUpdateOk),
                     entry::getString(dialog::kNoticeTitle),
                     entry::getString(force ? kTextUpdateQuit : kTextUpdateLater), !force);
}

void openUpdateLink(const std::string& link) {
  // https goes to the browser like http; anything else must be a whole "sms://number:text",
  // so a stray colon in some other link never becomes a message to a made-up number.
  if (json_routing::isWebAddress(link)) {
    NativeUtil::openUrl(link);
    return;
  }
  // rfind with position 0 only tests the start of the text. Unlike the web schemes, this one must
  // be in lower case.
  if (link.rfind(kSmsScheme, 0) != 0) return;
  const std::string body = link.substr(kSmsScheme.size());
  const size_t colon = body.find(':');
  if (colon == std::string::npos || colon == 0) return;
  NativeUtil::sendSms(body.substr(0, colon), body.substr(colon + 1));
}

void resetForTest() {
  g_lastInvite = -1e9;
  if (GameManager* manager = GameManager::getInstance()) manager->setUpdateDeclined(false);
}

}  // namespace shared
