/*
 * Routes each setting by its key: ordinary ones pass straight to the settings store, the two
 * secrets go to the secret store, with unsaved_ holding those it could not take. Every accessor
 * repeats the isSecret test, which is what keeps secrets out of the settings file.
 */
#include "core/config/settings.h"

#include "core/config/settings_keys.h"
#include "engine/platform/settings_store.h"
#include "shell/secret_store.h"

Settings::Settings(engine::SettingsStore& store) : store_(store) {}

bool Settings::isSecret(std::string_view key) {
  return key == settings_key::kPassword || key == settings_key::kPassword2;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  return isSecret(key) ? fallback : store_.getBool(key, fallback);
}

int Settings::getInt(const std::string& key, int fallback) const {
  return isSecret(key) ? fallback : store_.getInt(key, fallback);
}

float Settings::getFloat(const std::string& key, float fallback) const {
  return isSecret(key) ? fallback : store_.getFloat(key, fallback);
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  if (!isSecret(key)) return store_.getString(key, fallback);
  // Looked up first because an entry here comes from a failed or impossible put and is newer than
  // anything the secret store still holds.
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  if (secrets_) {
    if (auto value = secrets_->get(key)) return *value;
  }
  return fallback;
}

bool Settings::contains(const std::string& key) const {
  if (!isSecret(key)) return store_.contains(key);
  return unsaved_.count(key) != 0 || (secrets_ && secrets_->get(key).has_value());
}

void Settings::setBool(const std::string& key, bool value) {
  if (!isSecret(key)) store_.setBool(key, value);
}

void Settings::setInt(const std::string& key, int value) {
  if (!isSecret(key)) store_.setInt(key, value);
}

void Settings::setFloat(const std::string& key, float value) {
  if (!isSecret(key)) store_.setFloat(key, value);
}

void Settings::setString(const std::string& key, const std::string& value) {
  if (!isSecret(key)) {
    store_.setString(key, value);
    return;
  }
  if (secrets_ && secrets_->put(key, value)) {
    // A leftover entry would hide the value just stored, since getString reads unsaved_ first.
    unsaved_.erase(key);
  } else {
    unsaved_[key] = value;
  }
}

void Settings::remove(const std::string& key) {
  if (!isSecret(key)) {
    store_.remove(key);
    return;
  }
  // Both places are cleared; otherwise an older value in the secret store would show through
  // again.
  unsaved_.erase(key);
  if (secrets_) secrets_->remove(key);
}

void Settings::moveSecretsOutOfStore() {
  for (const char* key : {settings_key::kPassword, settings_key::kPassword2}) {
    // Asks store_ directly, as the class's own contains never looks there for a secret. Set the
    // secret store before calling this, or the moved value lives in memory only.
    if (!store_.contains(key)) continue;
    std::string value = store_.getString(key, "");
    store_.remove(key);
    // A secret already held wins over the one from the file, which is erased either way.
    if (!value.empty() && !contains(key)) setString(key, value);
  }
}
