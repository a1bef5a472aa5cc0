#pragma once

#include <optional>
#include <string>

// Where the secrets kept for the automatic login live: on a phone the platform's credential
// store, on the desktop host an encrypted file (FileSecretStore). Values never go into the
// settings file. A store that cannot be read behaves as an empty one.
class SecretStore {
 public:
  virtual ~SecretStore() = default;

  // nullopt when the key holds nothing.
  virtual std::optional<std::string> get(const std::string& key) = 0;
  // false when the value could not be stored.
  virtual bool put(const std::string& key, const std::string& value) = 0;
  virtual bool remove(const std::string& key) = 0;
};
