#pragma once

#include <string>
#include <vector>

#include "core/protocol/send_packet.h"

class Packet;

// What the session flow (LoginSession) acts through. The program puts the real parts behind
// them (the connection, the current screen, the settings); tests put recorders.

// The send path of every request.
class PacketSender {
 public:
  // Sends as protocol::sendPacket does; a packet that opens the connection goes to park.
  virtual protocol::SendResult send(Packet* packet, const protocol::PacketCacheHook& park) = 0;

 protected:
  ~PacketSender() = default;
};

// The current screen's side of the flow. Calls made right after a switch reach the new screen,
// which keeps them until it stands on stage.
class SessionView {
 public:
  // The name of the current screen (screen_name:: in core/app/screen_registry.h).
  virtual std::string currentScreen() const = 0;
  // The waiting layer, centred, for `seconds`; when the time runs out it hides and clears the
  // request queue (SuperManager::clearQueue(true)).
  virtual void showWaiting(float seconds) = 0;
  virtual void hideWaiting() = 0;
  virtual void popToast(const std::string& text, float seconds) = 0;
  // The message popup with a text of the language table, until closed.
  virtual void popMessage(int textId) = 0;
  // The update prompt (text, link, forced).
  virtual void openUpdate(const std::string& text, const std::string& link, bool force) = 0;
  // The phone-number prompt.
  virtual void showPhoneUpdate(int mode) = 0;

 protected:
  ~SessionView() = default;
};

// The login kept for the automatic login, as the settings hold it.
struct StoredLogin {
  int loginType = 0;
  std::string user;
  std::string password;
  bool autoLogin = true;
};

// The saved credentials: the user names in the settings, the passwords in protected storage.
class CredentialStore {
 public:
  virtual StoredLogin stored() = 0;
  // "username" and "password".
  virtual void save(const std::string& user, const std::string& password) = 0;
  // "username2" and "password2": a quickly registered account.
  virtual void saveQuick(const std::string& user, const std::string& password) = 0;

 protected:
  ~CredentialStore() = default;
};

// The game connection and the server list.
class NetworkControl {
 public:
  // Connects to the current host and port, or asks the server list for one.
  virtual void start() = 0;
  virtual void stop() = 0;
  // Answers later with the event -999999 (an address) or -999998 (none).
  virtual void nextIp() = 0;
  // Neither connecting nor connected.
  virtual bool isIdle() const = 0;
  // An IP-list service is set.
  virtual bool hasServerList() const = 0;
  // The current host and port, also stored as the settings "Ip" and "Port".
  virtual void setServer(const std::string& host, const std::string& port) = 0;

 protected:
  ~NetworkControl() = default;
};

// The parts of other screens that a login concerns; they do nothing until those parts exist.
class SessionHooks {
 public:
  virtual ~SessionHooks() = default;
  // The notification centre's registration-gift line (not called in restricted mode).
  virtual void onRegistrationGift(int amount) {}
  // The account now logged in: the notification centre and the chat store follow it.
  virtual void onAccountUser(const std::string& user) {}
  // Resource packs to fetch when not there yet (after a login from the start screen).
  virtual void requestPacks(const std::vector<std::string>& packs) {}
};
