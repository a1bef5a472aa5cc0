/*
 * Runs the login session over one connection at a time. Once connected it asks for a key, and the
 * key frame leads to afterGetKey, which sends the parked packet or logs in. The login reply then
 * fills the manager and picks the next screen. pending_ holds the login just sent and account_ the
 * last one accepted, which a reconnection uses again. A lost connection ends in a logout, a
 * reconnection with growing caution about short sessions, the next server of the list, or the
 * start screen.
 */
#include "screens/session/login_session.h"

#include <utility>

#include "core/app/screen_registry.h"
#include "core/config/language.h"
#include "core/config/settings_keys.h"
#include "core/data/base64.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "core/net/net_event_code.h"
#include "core/net/server_list.h"
#include "core/protocol/frame.h"
#include "core/request/network_requester.h"
#include "core/trace/trace.h"
#include "core/tracker/smart_tracker.h"
#include "engine/base/director.h"
#include "screens/session/account_info.h"

namespace {

enum LoginType { kHashed = 0, kToken = 1, kAsGiven = 2 };

constexpr const char* kHomeLocation = "VN";
constexpr const char* kReconnectTimer = "reconnect";

// The frame clock: simulated time in tests, the host's frames otherwise.
double frameTime() {
  return engine::Director::getInstance().totalTime();
}

// A port number from 1 to 65535, in decimal digits only.
bool isPort(const std::string& text) {
  // The length limit also keeps stoi in range, as five digits give at most 99999. "70000" gets
  // that far and then fails the range test.
  if (text.empty() || text.size() > 5) return false;
  if (text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int port = std::stoi(text);
  return port >= 1 && port <= 65535;
}

}  // namespace

// The request builders, sending through the session.
class LoginSession::Requester : public NetworkRequester {
 public:
  explicit Requester(LoginSession& session) : session_(session) {}
  // Requests take the same way as other packets, so a login can be parked too when the connection
  // is not ready.
  void sendPacket(Packet* packet) override { session_.send(packet); }

 private:
  LoginSession& session_;
};

LoginSession::LoginSession(GameManager& manager, Ports ports)
    : manager_(manager),
      ports_(ports),
      requester_(std::make_unique<Requester>(*this)),
      backoff_(ports.jitter) {}

// The timer's callback holds this, so it must be gone before the session is. parked_ is retained
// by hand and needs its own release.
LoginSession::~LoginSession() {
  cancelReconnect();
  if (parked_) parked_->release();
}

protocol::SendResult LoginSession::send(Packet* packet) {
  protocol::SendResult result =
      ports_.sender.send(packet, [this](Packet* waiting) { park(waiting); });
  // A new connection: whatever key request went out belonged to the old one.
  if (result == protocol::SendResult::Opening) keyPending_ = false;
  return result;
}

// There is one slot, so a newer packet replaces the one waiting. Retaining before releasing keeps
// the packet alive when it is the very one already parked.
void LoginSession::park(Packet* packet) {
  packet->retain();
  if (parked_) parked_->release();
  parked_ = packet;
}

// False means the packet is not the session's. Key frames are known by their type, so that is
// tested before the command.
bool LoginSession::onPacket(Packet* packet) {
  if (!packet) return false;
  if (packet->getType() == protocol::kFrameKey) {
    afterGetKey();
    return true;
  }
  switch (packet->getName()) {
    case kLoginCommand:
      onLoginReply(*packet);
      return true;
    case kLogoutCommand:
      onLogoutReply();
      return true;
    case kQuickRegistrationCommand:
      onQuickRegistration(*packet);
      return true;
    default:
      return false;
  }
}

bool LoginSession::onEvent(int code, const std::string& text) {
  switch (code) {
    case static_cast<int>(NetEventCode::Connected):
      // Set before sending, because send() clears it again when the sender reports that it is
      // opening a new connection.
      keyPending_ = true;
      send(createPacket(0, protocol::kFrameKey));
      return true;
    case static_cast<int>(NetEventCode::ConnectFailed):
    case static_cast<int>(NetEventCode::ConnectionLost):
    case static_cast<int>(NetEventCode::SocketError):
      onConnectionEvent(code);
      return true;
    case kNextServerEvent:
      onNextServer(text);
      return true;
    case kNoServerEvent:
      onNoServer();
      return true;
    case kTokenEvent:
      // A new token is a fresh start, so delays earned by earlier short sessions are dropped.
      backoff_.reset();
      manager_.setLoginData(text);
      sendLogin({kToken, "", text});
      ports_.view.showWaiting(kWaitingSeconds);
      return true;
    default:
      return false;
  }
}

// Decides what follows the key, in this order: the parked packet, the account last accepted, the
// stored login, and the start screen when there is none of these.
void LoginSession::afterGetKey() {
  // One login per connection: a second key frame, or one of a connection stopped since,
  // changes nothing.
  if (!keyPending_) {
    trace::emit("session", "key frame without a key request: ignored");
    return;
  }
  keyPending_ = false;
  // The slot is emptied before sending, so send() may park the packet again with a reference of
  // its own; the release below then gives up only the old one.
  if (Packet* waiting = std::exchange(parked_, nullptr)) {
    send(waiting);
    waiting->release();
    return;
  }
  // A negative type means that no account has been accepted yet.
  if (account_.type >= 0) {
    trace::emit("session", "logging in again" + (account_.type == kToken ? " with the token"
                                                                         : " as " + account_.user));
    sendLogin(account_);
    ports_.view.showWaiting(kWaitingSeconds);
    return;
  }
  if (checkAutoLogin(false)) {
    ports_.view.showWaiting(kWaitingSeconds);
  } else {
    gotoLoginScreen();
  }
}

void LoginSession::sendLogin(const Credentials& credentials) {
  // Remembered until the reply, which alone decides whether this login becomes account_ or is
  // saved.
  pending_ = credentials;
  switch (credentials.type) {
    case kToken:
      // The token travels in the place of the user name, with an empty password. That is why other
      // logins must never go out with an empty password.
      requester_->login(credentials.secret, "", false);
      break;
    case kAsGiven:
      requester_->login(credentials.user, credentials.secret, true);
      break;
    default:
      requester_->login(credentials.user, credentials.secret, false);
      break;
  }
}

void LoginSession::loginWithPassword(const std::string& user, const std::string& password) {
  // Ends the old connection and any waiting reconnection first, so the typed login does not go out
  // over them.
  stopNetwork();
  backoff_.reset();
  sendLogin({kHashed, user, password});
  ports_.view.showWaiting(kWaitingSeconds);
}

// Tries the stored login and returns true when one was sent. From the splash a token is never used
// and a password login needs the autoLogin flag; after a key frame neither limit applies.
bool LoginSession::checkAutoLogin(bool fromSplash) {
  StoredLogin stored = ports_.credentials.stored();
  if (stored.loginType == kToken) {
    if (manager_.getLoginData().empty() || fromSplash) return false;
    sendLogin({kToken, "", manager_.getLoginData()});
    return true;
  }
  if (stored.user.empty()) return false;
  if (fromSplash && !stored.autoLogin) return false;
  if (stored.loginType != kHashed && stored.loginType != kAsGiven) return false;
  // A login with an empty password is a token login: without the password (a secret store that
  // lost it) the user name would go out as a token.
  if (stored.password.empty()) return false;
  sendLogin({stored.loginType, stored.user, stored.password});
  return true;
}

void LoginSession::passwordChanged(const std::string& password) {
  // The settings now hold the new password for the default (hashed) login type; a reconnection
  // logs in the same way. A token login has no password.
  if (account_.type == kToken || account_.type < 0 || password.empty()) return;
  // The user name stays. An account from quick registration, type 2, goes on as type 0 with the
  // new password.
  account_.type = kHashed;
  account_.secret = password;
}

void LoginSession::sendLogout(float waitingSeconds) {
  // Set before the request, so that a connection lost from here on counts as the end of the logout
  // and not as a drop to recover from.
  loggingOut_ = true;
  requester_->gameAction(kLogoutCommand);
  ports_.view.showWaiting(waitingSeconds);
}

void LoginSession::onLogoutReply() {
  requester_->gameAction(kLogoutDoneCommand);
  if (manager_.getLoginType() == kToken) NativeUtil::logoutFacebook();
  // Set here as well, so a logout reply that came without sendLogout ends the same way.
  loggingOut_ = true;
}

void LoginSession::onQuickRegistration(const Packet& reply) {
  ports_.view.popToast(reply.getString("message"), kToastSeconds);
  const std::string user = reply.getString("username");
  const std::string password = reply.getString("password");
  // An account without a name or a password is no account: with an empty password the login
  // would go out as a token login.
  if (reply.getInt("code", 0) != 0 || user.empty() || password.empty()) {
    stopNetwork();
    ports_.view.hideWaiting();
    return;
  }
  // Saved here because onLoginReply saves only kHashed logins, and this one goes out as kAsGiven.
  ports_.credentials.saveQuick(user, password);
  sendLogin({kAsGiven, user, password});
  ports_.view.showWaiting(kWaitingSeconds);
}

void LoginSession::onLoginReply(const Packet& reply) {
  SessionView& view = ports_.view;
  view.hideWaiting();
  manager_.getUserData().clearAttrs();
  const std::string user = reply.getString("username", manager_.getUsername());
  manager_.setUsername(user);
  manager_.setLoginType(reply.getInt("logintype", manager_.getLoginType()));
  const int code = reply.getInt("code", 0);
  // Taken out and reset, so a further reply without a new login finds nothing to save.
  Credentials sent = std::exchange(pending_, Credentials{});

  // Only a login the server took is saved: a wrong password typed after a good one leaves the
  // good one stored.
  // The server may answer with the name in another case than typed.
  if (code == 0 && manager_.getLoginType() == kHashed && sent.type == kHashed &&
      entry::convertToLower(user) == entry::convertToLower(sent.user)) {
    ports_.credentials.save(user, sent.secret);
  }
  manager_.setLoggedIn(true);
  const std::string message = reply.getString("message");
  manager_.setServerConfig(entry::decodeBase64(reply.getString("config")));
  loadAccountInfo(manager_, reply);

  if (code != 0) {
    trace::emit("session", "login refused (code " + std::to_string(code) + ")");
    gotoLoginScreen();
    view.popToast(message, kToastSeconds);
    return;
  }
  // What a reconnection logs in with from now on.
  if (sent.type >= 0) account_ = sent;
  // Records when the session began; dropped() gets a time from the same clock when the connection
  // is lost.
  backoff_.loggedIn(frameTime());

  const std::string location = reply.getString("location");
  // Any location but "VN" counts as restricted, an empty one included.
  const bool restricted = location != kHomeLocation;
  manager_.setForeign(restricted);
  view.popToast(location, kToastSeconds);
  SmartTracker& tracker = SmartTracker::getInstance();
  tracker.setActived(restricted);
  tracker.send("Login with " + user);
  manager_.settings().setBool(settings_key::kSpecial, restricted);
  NativeUtil::callConsumRequest();

  Packet& account = manager_.getUserData();
  account.merge(&reply);
  manager_.setSpecial(reply.getInt("special", 0) != 0);
  SessionHooks* hooks = ports_.hooks;
  if (hooks && !restricted) hooks->onRegistrationGift(reply.getInt("reggift", 0));
  if (hooks) hooks->onAccountUser(user);
  manager_.settings().setString(settings_key::kDtid, reply.getString("dtid"));

  const int next = reply.getInt("next", 0);
  std::string newVersion = reply.getString("newversion");
  const std::string newVersion64 = reply.getString("newversion64");
  // The encoded form wins when the reply has both.
  if (!newVersion64.empty()) newVersion = entry::decodeBase64(newVersion64);
  manager_.setSessionID(reply.getString("sid"));
  const bool force = reply.getInt("force", 0) != 0;
  trace::emit("session", "logged in as " + user + (restricted ? " (restricted)" : ""));

  // Read before gotoHomeScreen, which changes the current screen; the phone prompt below still
  // needs to know where the login started.
  const bool fromStart = isCurrent(screen_name::kStart);
  if (fromStart && hooks) hooks->requestPacks({"emotions", "voice"});
  if (!newVersion.empty()) {
    // Home is opened first and the prompt after it, whatever "next" says.
    gotoHomeScreen();
    // The new version's text is where the prompt leads: an http:// page or an sms:// message
    // (which is why it may come Base64-coded).
    view.openUpdate(message, newVersion, force);
  } else if (next == 0 && (fromStart || isCurrent(screen_name::kBoard) ||
                           isCurrent(screen_name::kRoom) || isCurrent(screen_name::kArena))) {
    gotoHomeScreen();
    if (reply.getInt("requirephone", 0) != 0 && fromStart && !restricted) {
      view.showPhoneUpdate(0);
    }
  }
  view.hideWaiting();
}

// Handles a failed or lost connection. A loss during logout returns to the start screen, and a
// loss while logged in reconnects unless the start screen is current. Everything else tries the
// next server, or gives up with a message when there is no list.
void LoginSession::onConnectionEvent(int code) {
  keyPending_ = false;
  cancelReconnect();
  SessionView& view = ports_.view;
  // A connection that never came up has no session to end or resume, so it goes straight on to the
  // server list.
  if (code != static_cast<int>(NetEventCode::ConnectFailed)) {
    if (loggingOut_) {
      loggingOut_ = false;
      // Forgetting the account keeps the next key frame from logging the same player in again.
      account_ = {};
      gotoLoginScreen();
      return;
    }
    if (manager_.isLoggedIn()) {
      // Cleared now, so if the connection fails again before a new login is accepted, the server
      // list is tried instead of another delayed reconnection.
      manager_.setLoggedIn(false);
      stopNetwork();
      if (!isCurrent(screen_name::kStart)) {
        const double wait = backoff_.dropped(frameTime());
        view.showWaiting(kReconnectWaitingSeconds);
        // No wait means reconnecting within this call; a wait of 1.5 is traced as 1500 ms and left
        // to the timer.
        if (wait <= 0) {
          reconnect();
        } else {
          trace::emit("session", "session " + std::to_string(backoff_.shortSessions()) +
                                     " in a row ended soon after its login: reconnecting in " +
                                     std::to_string(static_cast<int>(wait * 1000)) + " ms");
          engine::Director::getInstance().scheduler().schedule(
              this, kReconnectTimer, [this](float) { reconnect(); }, 0, 0,
              static_cast<float>(wait));
        }
        return;
      }
    }
  }
  if (ports_.network.hasServerList()) {
    view.showWaiting(kReconnectWaitingSeconds);
    // The answer comes back through onEvent, as onNextServer with an entry or as onNoServer at the
    // end of the list.
    ports_.network.nextIp();
    return;
  }
  view.hideWaiting();
  gotoLoginScreen();
  view.popMessage(code == static_cast<int>(NetEventCode::SocketError) ? kTextSocketError
                                                                      : kTextNoConnection);
}

void LoginSession::onNextServer(const std::string& text) {
  // An answer that arrives while the network is already in use is dropped, so it cannot redirect a
  // connection under way.
  if (!ports_.network.isIdle()) return;
  if (text.empty()) {
    onNoServer();
    return;
  }
  const size_t colon = text.find(':');
  // The split is at the first colon: "host:9000" passes, while ":9000", "host" and "a:b:1" are
  // skipped, the last because "b:1" is no port.
  if (colon == std::string::npos || colon == 0 || !isPort(text.substr(colon + 1))) {
    // Not "host:port" with a port number: the next entry instead (the list's end answers -999998).
    trace::emit("session", "server list entry without host and port skipped");
    ports_.network.nextIp();
    return;
  }
  ports_.network.setServer(text.substr(0, colon), text.substr(colon + 1));
  ports_.network.start();
}

void LoginSession::onNoServer() {
  gotoLoginScreen();
  ports_.view.hideWaiting();
  ports_.view.popMessage(kTextNoConnection);
}

void LoginSession::reconnect() {
  // Removes a timer still waiting when the reconnection starts another way, so it cannot start the
  // network a second time.
  cancelReconnect();
  trace::emit("session",
              "reconnecting to " + manager_.getServerHost() + ":" + manager_.getServerPort());
  ports_.network.start();
}

void LoginSession::cancelReconnect() {
  engine::Director::getInstance().scheduler().unschedule(this, kReconnectTimer);
}

bool LoginSession::isReconnectWaiting() const {
  return engine::Director::getInstance().scheduler().isScheduled(this, kReconnectTimer);
}

void LoginSession::stopNetwork() {
  // A key frame of the stopped connection may still arrive; with the flag cleared, afterGetKey
  // ignores it.
  keyPending_ = false;
  cancelReconnect();
  ports_.network.stop();
}

void LoginSession::gotoLoginScreen() {
  stopNetwork();
  // A packet parked for the old session must not be sent after the next key frame, so it is
  // dropped along with the connection.
  if (parked_) std::exchange(parked_, nullptr)->release();
  if (isCurrent(screen_name::kStart)) {
    ports_.view.hideWaiting();
  } else {
    ports_.screens.open(screen_name::kStart, ScreenTransition::None, 0);
  }
}

void LoginSession::gotoHomeScreen() {
  if (isCurrent(screen_name::kHome)) {
    ports_.view.hideWaiting();
  } else if (ports_.screens.open(screen_name::kHome, ScreenTransition::None, 0)) {
    // The delay is set only when the home screen was really opened by this call, not when it was
    // current already.
    manager_.setDispatchDelay(kHomeDispatchDelay);
  }
}

bool LoginSession::isCurrent(const char* screen) const {
  return ports_.view.currentScreen() == screen;
}
