#pragma once

#include <map>
#include <optional>
#include <string>

#include "shell/secret_store.h"

// The desktop form of the secret store: every secret in one file of its own, sealed with
// XSalsa20-Poly1305 (libsodium's secretbox) under a random key made for this installation and
// kept in a second, owner-only file. Both are written atomically (temporary file, then rename).
//
// Sealed file: "VXS1", a 24-byte nonce (new for every write), then the box: a 16-byte tag and
// the entries, each a 4-byte little-endian length and the key, then the same for the value.
// A file that is missing, cut, altered, sealed under another key or not laid out this way reads
// as empty; the next put replaces it. Main-thread only.
class FileSecretStore : public SecretStore {
 public:
  static constexpr const char* kSealedFile = "secrets.sealed";
  static constexpr const char* kKeyFile = "secrets.key";

  // The files live in folder, which is created (owner-only) when missing.
  explicit FileSecretStore(std::string folder);

  std::optional<std::string> get(const std::string& key) override;
  bool put(const std::string& key, const std::string& value) override;
  bool remove(const std::string& key) override;

  std::string sealedPath() const { return folder_ + kSealedFile; }
  std::string keyPath() const { return folder_ + kKeyFile; }

 private:
  using Entries = std::map<std::string, std::string>;

  Entries readAll();
  bool writeAll(const Entries& entries);

  std::string folder_;
};
