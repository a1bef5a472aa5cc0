#pragma once

#include <map>
#include <string>

namespace engine {

// The key-value settings of the program, kept in one file in the writable folder. Every change
// is written at once, atomically (temporary file, then rename), so a crash never loses or
// corrupts it. A value read with another type than it was stored with reads as the default.
class SettingsStore {
 public:
  static SettingsStore& getInstance();

  // Loads the file at path (missing or unreadable: empty) and writes there from now on.
  void open(const std::string& path);
  const std::string& path() const { return path_; }

  bool getBool(const std::string& key, bool fallback) const;
  int getInt(const std::string& key, int fallback) const;
  float getFloat(const std::string& key, float fallback) const;
  std::string getString(const std::string& key, const std::string& fallback) const;
  bool contains(const std::string& key) const { return values_.count(key) != 0; }

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);

  // Writes the file; false when it could not be written.
  bool flush();

 private:
  struct Value {
    char type;  // 'b', 'i', 'f' or 's'
    std::string text;
  };
  SettingsStore() = default;
  const Value* find(const std::string& key, char type) const;
  void set(const std::string& key, char type, std::string text);

  std::string path_;
  std::map<std::string, Value> values_;
};

}  // namespace engine
