#pragma once

#include <memory>
#include <string>

#include "core/protocol/send_packet.h"
#include "screens/session/reconnect_backoff.h"
#include "screens/session/session_ports.h"
#include "screens/shared/shared_events.h"

class GameManager;
class Packet;
class ScreenRegistry;

// The connection and login flow of the whole program, apart from any screen: the key request
// once connected, the login kept until the key is there, the login reply, the automatic login,
// logout, reconnection after a drop, the server list and the restricted mode. The program keeps
// one for its whole run; every screen sends through it and hands it what it receives, so what
// waits for the key and the logging-out state survive screen switches. Main thread only.
//
// A screen calls:
//   send(packet)          from its sendPacket (every request goes this way);
//   onPacket(packet)      for a key frame (frame type 3) before anything else, and from its
//                         shared packet handlers for the replies 34, 35 and 146;
//   onEvent(code, text)   from its shared event handlers for 100000-100003, -999999, -999998
//                         and -1013;
//   loginWithPassword     the login form's button; checkAutoLogin the splash;
//   sendLogout            the logout; gotoLoginScreen / gotoHomeScreen the two shortcuts;
//   passwordChanged       the own profile's password change, once the server took it.
//
// The credentials of the login that succeeded last are held here, in memory only, and a
// reconnection logs in with them, never from a stored login type that may belong to another
// account. The passwords and the token never reach the trace. A reconnection after sessions that
// ended soon after their login waits first (ReconnectBackoff), on the engine's scheduler and
// its frame clock.
class LoginSession {
 public:
  static constexpr float kWaitingSeconds = 15;
  static constexpr float kReconnectWaitingSeconds = 30;
  // The home screen's logout confirmation waits less than a logout from elsewhere.
  static constexpr float kHomeLogoutWaitingSeconds = 3;
  static constexpr float kToastSeconds = 3;
  static constexpr float kHomeDispatchDelay = 1.0f;
  static constexpr int kTextSocketError = 265;
  static constexpr int kTextNoConnection = 266;
  static constexpr int kLoginCommand = 34;
  static constexpr int kLogoutCommand = 35;
  static constexpr int kLogoutDoneCommand = 86;
  static constexpr int kQuickRegistrationCommand = 146;
  static constexpr int kTokenEvent = shared_events::kLoginToken;

  struct Ports {
    PacketSender& sender;
    SessionView& view;
    CredentialStore& credentials;
    NetworkControl& network;
    ScreenRegistry& screens;
    // Null: none.
    SessionHooks* hooks = nullptr;
    // The spread of the reconnection's waits; null: random.
    ReconnectBackoff::Jitter jitter = nullptr;
  };

  LoginSession(GameManager& manager, Ports ports);
  ~LoginSession();
  LoginSession(const LoginSession&) = delete;
  LoginSession& operator=(const LoginSession&) = delete;

  // The send path: a login-type request sent while disconnected opens the connection and waits
  // here, retained, until the key has arrived (a later one replaces it).
  protocol::SendResult send(Packet* packet);

  // A key frame, or the replies 34, 35 and 146; true when it was one of them.
  bool onPacket(Packet* packet);
  // The connection events, the server list's answers and the shell's token; true when taken.
  bool onEvent(int code, const std::string& text);

  // The login form: stops the network, logs in with the typed name and password (sent as MD5)
  // and shows the waiting layer.
  void loginWithPassword(const std::string& user, const std::string& password);
  // Logs in from the stored login; true when a login was sent. From the splash, only with
  // "auto" on; a token login only when not from the splash; a name without a password never.
  bool checkAutoLogin(bool fromSplash);
  // The server took a new password for the account logged in (reply 77): a reconnection logs in
  // with it, hashed, as the saved login does.
  void passwordChanged(const std::string& password);
  // Command 35, then the waiting layer for `waitingSeconds`; the connection's end goes to the
  // start screen.
  void sendLogout(float waitingSeconds = kWaitingSeconds);
  // Stops the connection on purpose: its queued events are dropped and a key frame that was
  // still on its way no longer logs in.
  void stopNetwork();
  // Stops the network and goes to the start screen (when it is current, only hides its waiting
  // layer). A request still waiting for the key is dropped.
  void gotoLoginScreen();
  // Goes to the home screen and holds dispatch for 1 s (when it is current, only hides its
  // waiting layer).
  void gotoHomeScreen();

  bool isLoggingOut() const { return loggingOut_; }
  // A reconnection waits out its back-off.
  bool isReconnectWaiting() const;
  // A key request went out on this connection and its key frame has not come yet.
  bool isKeyPending() const { return keyPending_; }
  // The request waiting for the key, or null.
  Packet* parkedPacket() const { return parked_; }
  // The login type and user name a reconnection would log in with; -1 and "" when none.
  int sessionLoginType() const { return account_.type; }
  const std::string& sessionUser() const { return account_.user; }

 private:
  struct Credentials {
    int type = -1;  // -1: none
    std::string user;
    // The typed password (types 0 and 2) or the token (type 1).
    std::string secret;
  };
  class Requester;

  void park(Packet* packet);
  void afterGetKey();
  void sendLogin(const Credentials& credentials);
  void onLoginReply(const Packet& reply);
  void onLogoutReply();
  void onQuickRegistration(const Packet& reply);
  void onConnectionEvent(int code);
  void onNextServer(const std::string& text);
  void onNoServer();
  void reconnect();
  void cancelReconnect();
  bool isCurrent(const char* screen) const;

  GameManager& manager_;
  Ports ports_;
  std::unique_ptr<Requester> requester_;
  Packet* parked_ = nullptr;
  bool loggingOut_ = false;
  bool keyPending_ = false;
  // The login sent last, until its reply.
  Credentials pending_;
  // The login of the account logged in: what a reconnection sends.
  Credentials account_;
  ReconnectBackoff backoff_;
};
