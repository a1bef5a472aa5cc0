#pragma once

#include "screens/session/session_ports.h"

class GameManager;
class Settings;

// The program's own parts behind the session's ports.

// Sends through the manager's main connection and the shared frame writer, with a trace line.
class ConnectionSender : public PacketSender {
 public:
  explicit ConnectionSender(GameManager& manager) : manager_(manager) {}
  protocol::SendResult send(Packet* packet, const protocol::PacketCacheHook& park) override;

 private:
  GameManager& manager_;
};

// The manager's connection and server list.
class ManagerNetwork : public NetworkControl {
 public:
  explicit ManagerNetwork(GameManager& manager) : manager_(manager) {}
  void start() override;
  void stop() override;
  void nextIp() override;
  bool isIdle() const override;
  bool hasServerList() const override;
  void setServer(const std::string& host, const std::string& port) override;

 private:
  GameManager& manager_;
};

// The settings: the user names and flags in the settings file, the passwords in the secret
// store (Settings keeps them out of the file).
class SettingsCredentials : public CredentialStore {
 public:
  explicit SettingsCredentials(Settings& settings) : settings_(settings) {}
  StoredLogin stored() override;
  void save(const std::string& user, const std::string& password) override;
  void saveQuick(const std::string& user, const std::string& password) override;

 private:
  Settings& settings_;
};
