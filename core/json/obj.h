#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/json/obj_pool.h"
#include "engine/base/object.h"

// A dynamic JSON value: a reference-counted tree of maps, arrays, strings and numbers. Containers
// own one reference to each child. All three number kinds keep a double; integers also keep their
// exact 64-bit value, so money amounts beyond 2^53 survive a round trip.
class Obj final : public engine::Object {
 public:
  enum class ObjType { None = 0, Array = 1, Map = 2, String = 3, Int = 4, Double = 5, Int64 = 6 };

  struct Member {
    Member() = default;
    Member(std::string_view key, Obj* value) : key(key), value(value) {}
    std::string key;
    Obj* value = nullptr;
  };

  // Deeper documents are refused as a whole rather than risk the stack.
  static constexpr int kMaxDepth = 256;

  Obj() : Obj(ObjType::Map) {}
  explicit Obj(ObjType type) : type_(type) { makePayload(); }
  explicit Obj(int value) : type_(ObjType::Int), number_{static_cast<double>(value), value} {}
  explicit Obj(double value) : type_(ObjType::Double), number_{value, 0} {}
  explicit Obj(long long value)
      : type_(ObjType::Int64), number_{static_cast<double>(value), value} {}
  explicit Obj(std::string text) : type_(ObjType::String), text_(std::move(text)) {}
  ~Obj() override {
    // Numbers, nulls and short texts, most values of a tree, have nothing to free.
    switch (type_) {
      case ObjType::String:
        if (text_.capacity() > kShortText) {
          freePayload();
        } else {
          text_.~basic_string();
        }
        break;
      case ObjType::Array:
      case ObjType::Map:
        freePayload();
        break;
      default:
        break;
    }
  }

  // Values are made and freed by the thousand for every reply; freed ones are kept per thread
  // for the next parse instead of going back to the general allocator.
  static void* operator new(size_t size) {
    void* block = size <= obj_pool::kBlockBytes ? obj_pool::take() : nullptr;
    return block ? block : ::operator new(size);
  }
  static void operator delete(void* block, size_t size) {
    if (block && !(size <= obj_pool::kBlockBytes && obj_pool::give(block)))
      ::operator delete(block);
  }

  static Obj* create(ObjType type);
  // A new value (count 1) parsed from JSON text; of type None when the text does not parse.
  static Obj* parse(std::string_view text);

  ObjType getType() const { return type_; }
  bool isNumber() const {
    return type_ == ObjType::Int || type_ == ObjType::Double || type_ == ObjType::Int64;
  }

  // Member count of a map, element count of an array, else 0.
  int size() const;

  // The number converted by truncation (saturating at the type's range); 0 for a non-number.
  int getInt() const;
  long long getInt64() const;
  double getDouble() const { return isNumber() ? number_.value : 0; }
  // Text form: a string as it is, integers in decimal, a double with six decimals, else "".
  std::string getString() const;
  // A string's text without a copy; "" for other kinds.
  const std::string& text() const { return type_ == ObjType::String ? text_ : noText(); }

  // Arrays. Outside 0 .. size - 1: null, 0 and "".
  Obj* at(int index) const;
  int getInt(int index) const;
  std::string getString(int index) const;
  const std::vector<Obj*>& getArray() const {
    return type_ == ObjType::Array ? elements_ : noElements();
  }

  // Maps.
  bool contain(std::string_view key) const { return find(key) != nullptr; }
  Obj* at(std::string_view key) const { return find(key); }
  const std::vector<Member>& getMap() const {
    return type_ == ObjType::Map ? map_.members : noMembers();
  }
  // The member's number when it exists and is a number, else the default.
  int getInt(std::string_view key, int fallback) const;
  long long getInt64(std::string_view key, long long fallback) const;
  double getDouble(std::string_view key, double fallback) const;
  // The member's text when it exists and is a string (numbers are not converted), else default.
  std::string getString(std::string_view key, const std::string& fallback) const;

  // Arrays: append (retains).
  void add(Obj* value);
  void add(int value);
  // Maps: set the member, replacing (and releasing) any member of that key.
  void add(const std::string& key, Obj* value);
  void add(const std::string& key, int value);
  void add(const std::string& key, long long value);
  void add(const std::string& key, double value);
  void add(const std::string& key, const std::string& value);
  void add(const std::string& key, const char* value) { add(key, std::string(value)); }

  // Releases every member and element; the type stays.
  void clear();

  // Parses JSON text into this value (strict JSON, valid UTF-8, at most kMaxDepth deep). On
  // failure the value is left as it was; returns whether it parsed.
  bool loadFrom(std::string_view text);

  // Compact JSON text. A root that is neither a map nor an array writes as []; members and
  // elements of type None are left out.
  std::string toJson() const;

 private:
  friend class ObjBuilder;

  // Maps with more members get an index so member lookups stay constant-time.
  static constexpr size_t kIndexThreshold = 16;
  // Texts up to this long are kept inside the string.
  static constexpr size_t kShortText = 15;

  struct TextTag {};
  Obj(std::string_view text, TextTag) : type_(ObjType::String), text_(text) {}

  Obj* find(std::string_view key) const;
  void setMember(std::string_view key, Obj* value);  // takes over one reference
  // The index of the member of that key, added without a value when there is none. Unless
  // mayRepeat, the key is known to be new while the map is small.
  size_t memberSlot(std::string_view key, bool mayRepeat);
  void freePayload();  // of a string or container, releasing its children
  void makePayload();  // constructs the payload member of type_
  void dropPayload();  // destroys it
  static const std::string& noText();
  static const std::vector<Obj*>& noElements();
  static const std::vector<Member>& noMembers();

  struct MapData {
    std::vector<Member> members;
    std::unique_ptr<std::unordered_map<std::string, size_t>> index;  // beyond kIndexThreshold
  };

  struct Number {
    double value;
    long long integer;  // exact value of Int and Int64
  };

  ObjType type_;
  // Only the member of the value's kind is alive: a value takes 48 bytes.
  union {
    Number number_;               // Int, Double, Int64
    std::string text_;            // String
    std::vector<Obj*> elements_;  // Array
    MapData map_;                 // Map
  };
};

inline void Obj::makePayload() {
  switch (type_) {
    case ObjType::String:
      new (&text_) std::string();
      break;
    case ObjType::Array:
      new (&elements_) std::vector<Obj*>();
      break;
    case ObjType::Map:
      new (&map_) MapData();
      break;
    default:
      number_ = {0, 0};
      break;
  }
}
