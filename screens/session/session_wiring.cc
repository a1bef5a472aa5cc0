/*
 * Adapts the session's ports to the game manager and the settings. Requests go through the
 * manager's main connection and are traced with their result, while network calls are forwarded to
 * the manager. Credentials are read from and written to the settings, with the ordinary login and
 * the quick registration under separate keys.
 */
#include "screens/session/session_wiring.h"

#include "core/config/settings.h"
#include "core/config/settings_keys.h"
#include "core/manager/game_manager.h"
#include "core/manager/ports.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "screens/session/packet_trace.h"

protocol::SendResult ConnectionSender::send(Packet* packet, const protocol::PacketCacheHook& park) {
  if (!packet) return protocol::SendResult::Refused;
  protocol::SendResult result =
      protocol::sendPacket(packet, manager_.getMainConnection(), manager_, park);
  // The packet is read again here, so it must outlive the send call.
  tracePacketOut(*packet, result);
  return result;
}

void ManagerNetwork::start() {
  manager_.startNetwork();
}

void ManagerNetwork::stop() {
  manager_.stopNetwork();
}

void ManagerNetwork::nextIp() {
  manager_.nextIp();
}

bool ManagerNetwork::isIdle() const {
  MainConnection* connection = manager_.getMainConnection();
  // No connection object counts as idle, so callers need no null check.
  return !connection || connection->isIdle();
}

bool ManagerNetwork::hasServerList() const {
  return !manager_.getIpListUrl().empty();
}

// The manager gets the address for this run and the settings keep a copy, so both must change
// together.
void ManagerNetwork::setServer(const std::string& host, const std::string& port) {
  manager_.setServer(host, port);
  manager_.settings().setString(settings_key::kIp, host);
  manager_.settings().setString(settings_key::kPort, port);
  trace::emit("session", "server " + host + ":" + port);
}

// Missing entries give an empty name and password, and the default type and auto flag.
StoredLogin SettingsCredentials::stored() {
  StoredLogin login;
  login.loginType = settings_.getInt(settings_key::kLoginType, settings_key::kDefaultLoginType);
  login.user = settings_.getString(settings_key::kUsername, "");
  login.password = settings_.getString(settings_key::kPassword, "");
  login.autoLogin = settings_.getBool(settings_key::kAuto, settings_key::kDefaultAuto);
  return login;
}

void SettingsCredentials::save(const std::string& user, const std::string& password) {
  settings_.setString(settings_key::kUsername, user);
  settings_.setString(settings_key::kPassword, password);
  // Only the user name is traced, never the password.
  trace::emit("session", "saved the login of " + user);
}

// stored() does not read these keys, so the automatic login stays as it was.
void SettingsCredentials::saveQuick(const std::string& user, const std::string& password) {
  settings_.setString(settings_key::kUsername2, user);
  settings_.setString(settings_key::kPassword2, password);
  trace::emit("session", "saved the quick registration of " + user);
}
