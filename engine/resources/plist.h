#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A property list value: a dictionary, an array, a string, a number or a boolean (<data> and
// <date> are kept as their text). Getters of the wrong type give their default, and lookups of
// missing keys or indexes give the none value, so a walk over unexpected input stays safe.
class PlistValue {
 public:
  enum class Type { kNone, kDict, kArray, kString, kNumber, kBool };

  PlistValue() = default;
  static PlistValue makeDict() { return PlistValue(Type::kDict); }
  static PlistValue makeArray() { return PlistValue(Type::kArray); }
  static PlistValue makeString(std::string text);
  static PlistValue makeNumber(double number);
  static PlistValue makeBool(bool value);
  static const PlistValue& none();

  Type type() const { return type_; }
  bool isNone() const { return type_ == Type::kNone; }
  bool isDict() const { return type_ == Type::kDict; }
  bool isArray() const { return type_ == Type::kArray; }
  bool isString() const { return type_ == Type::kString; }

  // Strings, numbers (as written in the file) and booleans ("true"/"false") give text.
  std::string asString(const std::string& fallback = "") const;
  // Numbers, and strings that hold a number; booleans give 1 or 0.
  double asNumber(double fallback = 0) const;
  int asInt(int fallback = 0) const;
  bool asBool(bool fallback = false) const;

  const PlistValue& operator[](const std::string& key) const;
  const PlistValue& at(size_t index) const;
  bool contains(const std::string& key) const { return dict_.count(key) != 0; }
  // Entries of a dictionary or an array; 0 for other types.
  size_t size() const;
  const std::map<std::string, PlistValue>& dict() const { return dict_; }
  const std::vector<PlistValue>& array() const { return array_; }

  // Building (used by the reader).
  void set(const std::string& key, PlistValue value);
  void append(PlistValue value);

 private:
  explicit PlistValue(Type type) : type_(type) {}

  Type type_ = Type::kNone;
  std::string text_;
  double number_ = 0;
  std::map<std::string, PlistValue> dict_;
  std::vector<PlistValue> array_;
};

// The value inside <plist>...</plist> (or a bare top-level value); nullopt when the text is not
// well-formed XML or not a property list (a value without a key in a dictionary, an unknown
// element, more than one top value, nesting deeper than 64).
std::optional<PlistValue> parsePlist(std::string_view xml);
// Through the search paths; nullopt when missing or broken.
std::optional<PlistValue> loadPlistFile(const std::string& name);

}  // namespace engine
