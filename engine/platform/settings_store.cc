/*
 * Keeps typed settings in memory as text and mirrors them to one file. open fills the map and sets
 * the path, getters check the stored type before they parse, and setters go through set, which
 * rewrites the whole file when something changed. Call open first: until then flush has no path
 * and returns false, and open discards whatever was set before it.
 */
#include "engine/platform/settings_store.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "engine/platform/file_utils.h"

namespace engine {
namespace {

// File format: one entry per line, "<type>\t<key>\t<value>", with backslash, tab and newline
// escaped in key and value.
std::string escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Undoes escape in one pass from left to right, so an escaped backslash followed by "t" does not
// become a tab. A lone backslash at the end is kept; an unknown escape gives the character after
// the backslash.
std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char next = text[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
  }
  return out;
}

}  // namespace

SettingsStore& SettingsStore::getInstance() {
  static SettingsStore store;
  return store;
}

void SettingsStore::open(const std::string& path) {
  path_ = path;
  values_.clear();
  auto bytes = FileUtils::readFile(path);
  if (!bytes) return;
  std::istringstream lines(*bytes);
  std::string line;
  while (std::getline(lines, line)) {
    size_t first = line.find('\t');
    // The type is one character, so the first tab must be at index 1. In an entry of type i, key
    // "volume" and value 7, the second tab is at index 8 and the key is the 6 characters from
    // index 2.
    if (first != 1) continue;
    size_t second = line.find('\t', first + 1);
    if (second == std::string::npos) continue;
    char type = line[0];
    if (type != 'b' && type != 'i' && type != 'f' && type != 's') continue;
    // When a key occurs twice, the later line wins.
    values_[unescape(line.substr(2, second - 2))] = {type, unescape(line.substr(second + 1))};
  }
}

const SettingsStore::Value* SettingsStore::find(const std::string& key, char type) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == type ? &it->second : nullptr;
}

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
  const Value* value = find(key, 'b');
  return value ? value->text == "1" : fallback;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
  const Value* value = find(key, 'i');
  if (!value) return fallback;
  int result = fallback;
  // from_chars leaves result untouched when the text holds no number or one out of range, so the
  // fallback survives.
  std::from_chars(value->text.data(), value->text.data() + value->text.size(), result);
  return result;
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
  const Value* value = find(key, 'f');
  if (!value) return fallback;
  char* end = nullptr;
  float result = std::strtof(value->text.c_str(), &end);
  return end == value->text.c_str() ? fallback : result;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  const Value* value = find(key, 's');
  return value ? value->text : fallback;
}

void SettingsStore::setBool(const std::string& key, bool value) {
  set(key, 'b', value ? "1" : "0");
}

void SettingsStore::setInt(const std::string& key, int value) {
  set(key, 'i', std::to_string(value));
}

void SettingsStore::setFloat(const std::string& key, float value) {
  char text[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float.
  auto result = std::to_chars(text, text + sizeof text, value);
  set(key, 'f', std::string(text, result.ptr));
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  set(key, 's', value);
}

void SettingsStore::remove(const std::string& key) {
  if (values_.erase(key)) flush();
}

void SettingsStore::set(const std::string& key, char type, std::string text) {
  // A new slot has type 0, which matches no stored type, so even an empty string is written the
  // first time.
  Value& slot = values_[key];
  if (slot.type == type && slot.text == text) return;
  slot = {type, std::move(text)};
  flush();
}

bool SettingsStore::flush() {
  if (path_.empty()) return false;
  std::string out;
  for (const auto& [key, value] : values_) {
    out += value.type;
    out += '\t';
    out += escape(key);
    out += '\t';
    out += escape(value.text);
    out += '\n';
  }
  return FileUtils::writeFileAtomically(path_, out);
}

}  // namespace engine
