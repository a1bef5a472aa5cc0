#pragma once

#include <string>

#include "core/config/settings_keys.h"
#include "core/manager/super_manager.h"

class SecretStore;

// The one application object, made on first use and kept for the whole process. Tests make
// their own through a subclass (the constructor is protected), one at a time.
class GameManager : public SuperManager {
 public:
  static constexpr const char* kAppVersion = "4.0.0";

  static GameManager* getInstance();
  ~GameManager() override;

  // The switch value; false for an index outside the six switches.
  bool getConfig(ConfigType type) const;
  // Sets the switch and stores it under its key; Voice also sets the effects volume.
  void changeConfig(ConfigType type, bool value);

  void loadConfig() override;

  // The two saved passwords, kept only in the secret store (not owned; null keeps them in
  // memory for this run).
  void setSecretStore(SecretStore* secrets) { settings().setSecretStore(secrets); }
  std::string getPassword() { return settings().getString(settings_key::kPassword, ""); }
  void setPassword(const std::string& password) {
    settings().setString(settings_key::kPassword, password);
  }
  std::string getPassword2() { return settings().getString(settings_key::kPassword2, ""); }
  void setPassword2(const std::string& password) {
    settings().setString(settings_key::kPassword2, password);
  }

  // Fetches a picture over HTTP (the request is tagged with the URL). A reply with status 200
  // and more than 100 bytes is stored in the cache store under the URL's cache id, version "0",
  // and queued as a resource packet 56 of frame type 1, as a resource frame is; anything else is
  // dropped. The reply is handled on the main thread in a later frame.
  void requestImage(const std::string& url);

  // Sent in requests as "version".
  virtual const std::string& getAppVersion() const { return appVersion_; }
  virtual void setAppVersion(const std::string& version) { appVersion_ = version; }
  // The logged-in user name ("" before a login).
  const std::string& getUsername() const { return username_; }
  void setUsername(const std::string& name) { username_ = name; }
  bool isMe(const std::string& name) const { return name == username_; }

  const std::string& getHotLine() const { return hotLine_; }
  const std::string& getForgotLine() const { return forgotLine_; }
  const std::string& getForgotFormat() const { return forgotFormat_; }
  int getRoomLevel() const { return roomLevel_; }
  void setRoomLevel(int level) { roomLevel_ = level; }

 protected:
  GameManager();

 private:
  std::string appVersion_ = kAppVersion;
  std::string username_;
  std::string hotLine_;
  std::string forgotLine_;
  std::string forgotFormat_;
  int roomLevel_ = -1;
};
