#pragma once

#include <map>
#include <string>
#include <string_view>

class SecretStore;

namespace engine {
class SettingsStore;
}

// The program's settings: the engine's settings store for every key but the secrets
// ("password", "password2"), which go to the SecretStore and never into the settings file.
// Without a secret store (or when it fails) a secret lives in memory for this run only.
// Main-thread only.
class Settings {
 public:
  explicit Settings(engine::SettingsStore& store);

  // Not owned; null drops back to memory-only secrets.
  void setSecretStore(SecretStore* secrets) { secrets_ = secrets; }
  static bool isSecret(std::string_view key);

  // A secret key holds text only: its typed forms read as the default and are never written.
  bool getBool(const std::string& key, bool fallback) const;
  int getInt(const std::string& key, int fallback) const;
  float getFloat(const std::string& key, float fallback) const;
  std::string getString(const std::string& key, const std::string& fallback) const;
  bool contains(const std::string& key) const;

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);

  // A secret found in the settings file in the clear (put there by an older build) moves to
  // the secret store and is erased from the file.
  void moveSecretsOutOfStore();

 private:
  engine::SettingsStore& store_;
  SecretStore* secrets_ = nullptr;
  std::map<std::string, std::string, std::less<>> unsaved_;
};
