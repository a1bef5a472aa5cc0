#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/retain_vector.h"

class Obj;

// One protocol message: a command id, text attributes, child packets, an optional JSON body, an
// optional raw payload, the frame type it travels in and a dispatch delay. Reference-counted: a
// packet owns one reference to each child, to its JSON body and to its attached object.
class Packet : public engine::Object {
 public:
  using Attributes = std::unordered_map<std::string, std::string>;

  explicit Packet(int name = -1) : name_(name) {}
  ~Packet() override;

  virtual int getName() const { return name_; }
  virtual void setName(int name) { name_ = name; }
  virtual Obj* getJson() const { return json_; }
  // Retains the new body and releases the old one; the body already held changes nothing.
  virtual void setJson(Obj* json);
  virtual signed char getType() const { return type_; }
  virtual void setType(signed char type) { type_ = type; }
  virtual bool getEncrypt() const { return encrypt_; }
  virtual void setEncrypt(bool encrypt) { encrypt_ = encrypt; }
  virtual engine::Object* getRef() const { return ref_; }
  // Same rule as setJson.
  virtual void setRef(engine::Object* ref);

  // Attributes; add overwrites. Integers are stored in decimal.
  void add(const std::string& key, const std::string& value) { attributes_[key] = value; }
  void add(const std::string& key, const char* value) { add(key, std::string(value ? value : "")); }
  void add(const std::string& key, int value) { add(key, std::to_string(value)); }
  void add(const std::string& key, long long value) { add(key, std::to_string(value)); }
  // The same as add for a reader filling a new packet: the key and value are built once, in
  // place, and room for `expected` attributes is made on the first. Up to four keys share a
  // bucket, which keeps the bucket array of a long command under a kilobyte: a larger block makes
  // glibc's allocator first merge every small block freed before, which costs far more than the
  // slightly longer chains (their hash codes are cached, so a lookup still compares few keys).
  void addRead(std::string_view key, const char* value, size_t expected) {
    if (attributes_.empty()) {
      attributes_.max_load_factor(4);
      attributes_.reserve(expected);
    }
    auto [it, added] = attributes_.try_emplace(std::string(key), value);
    if (!added) it->second = value;
  }
  bool contain(const std::string& key) const { return attributes_.count(key) != 0; }
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  // The leading decimal integer of the text as atoi/atoll read it (0 when the text does not start
  // with a number); a value beyond the type's range saturates instead of being undefined.
  int getInt(const std::string& key, int fallback = 0) const;
  long long getInt64(const std::string& key, long long fallback = 0) const;
  const Attributes& getAttrs() const { return attributes_; }
  void clearAttrs() { attributes_.clear(); }

  // Copies every attribute of other (overwriting equal keys); merging a packet with itself
  // changes nothing.
  void merge(const Packet* other);
  // Sets one attribute per member of a map, to the member's text form; anything else is ignored.
  void merge(const Obj* map);

  // Appends and retains; null and the packet itself are refused.
  void addChildren(Packet* child);
  const std::vector<Packet*>& getChildren() const { return children_.raw(); }
  int getChildCount() const { return static_cast<int>(children_.size()); }

  // Replaces the payload with a copy of length bytes; a null or empty one clears it.
  void setBytes(const char* data, int length);
  char* getBytes() { return bytes_.empty() ? nullptr : bytes_.data(); }
  const char* getBytes() const { return bytes_.empty() ? nullptr : bytes_.data(); }
  int getBytesLen() const { return static_cast<int>(bytes_.size()); }

  // Replaces the body with the JSON parsed from length bytes of text; empty or unparsable text
  // gives a body of type None.
  void fromJson(const char* text, int length);

  void setDelay(int milliseconds) { delay_ = static_cast<float>(milliseconds) / 1000.0f; }
  float getDelay() const { return delay_; }
  // The longest a packet waits for its delay, counted from its first canProcess. A server's
  // "delay" may be any int: days of it would hold every later packet and event, and a float of
  // that size no longer counts down by a frame's dt at all.
  static constexpr float kMaxDelaySeconds = 60.0f;
  // Counts the delay down by dt (from at most kMaxDelaySeconds); true once it has run out.
  bool canProcess(float dt);

  // Gives up one reference without ever destroying the packet: a parent that has just retained a
  // child lets go of the creator's reference this way. The last reference is kept.
  void minusOne();

 private:
  int name_;
  Attributes attributes_;
  engine::RetainVector<Packet> children_;
  Obj* json_ = nullptr;
  std::vector<char> bytes_;
  signed char type_ = 0;
  bool encrypt_ = true;
  engine::Object* ref_ = nullptr;
  float delay_ = 0;
};

// A new autoreleased packet of that command id and frame type.
Packet* createPacket(int name, signed char type = 0);
