/*
 * Implements a JSON value as a tagged union, from creation and lookup to editing, parsing and
 * writing. type_ tells which union member is alive, so a change of type must destroy the old
 * payload before it constructs the new one. A container holds one reference to each child, taken
 * when the child is added and given up when it is replaced, cleared or freed with the container.
 * Map members stay in a vector in the order they were added; large maps also have an index of
 * positions in that vector, and the two must change together.
 */
#include "core/json/obj.h"

#include <rapidjson/writer.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "core/json/obj_builder.h"
#include "core/json/obj_spares.h"
#include "core/json/saturate.h"

static_assert(sizeof(void*) != 8 || sizeof(Obj) <= 48, "a value should stay small");
static_assert(sizeof(Obj) <= obj_pool::kBlockBytes && alignof(Obj) <= 16,
              "every value fits the store's blocks");

namespace {

constexpr size_t kPrefetch = 4;

// A child held only by its container is deleted at once, without the atomic decrement.
void dropChild(Obj* child) {
  // The child must not be null. With a count of 1 nobody else holds it; with more, release gives
  // up only the container's share.
  if (child->referenceCount() == 1) {
    delete child;
  } else {
    child->release();
  }
}

}  // namespace

// Called from the destructor. It ends the payload's lifetime but leaves type_ unchanged, so
// nothing may read the value afterwards.
void Obj::freePayload() {
  // The payload goes in place: nothing can reach this value any more.
  switch (type_) {
    case ObjType::String:
      if (text_.capacity() > kShortText) obj_pool::keep(text_);
      text_.~basic_string();
      break;
    case ObjType::Array: {
      // The children are spread over the heap: the next ones are fetched while one goes.
      Obj* const* children = elements_.data();
      size_t count = elements_.size();
      for (size_t i = 0; i < count; ++i) {
        // The test keeps the look-ahead inside the array: with 6 children only i = 0 and i = 1
        // prefetch.
        if (i + kPrefetch < count) __builtin_prefetch(children[i + kPrefetch]);
        dropChild(children[i]);
      }
      obj_pool::keep(elements_);
      // Union members are not destroyed automatically, so the destructor is called by hand, after
      // keep has been offered the storage.
      elements_.~vector();
      break;
    }
    case ObjType::Map: {
      Member* members = map_.members.data();
      size_t count = map_.members.size();
      for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetch < count) __builtin_prefetch(members[i + kPrefetch].value);
        dropChild(members[i].value);
      }
      obj_pool::keep(map_.members);
      map_.~MapData();
      break;
    }
    default:
      break;
  }
}

// Does not release children: a container must be emptied first, as loadFrom does with clear, or
// their references would leak. The caller then sets type_ and constructs a new payload.
void Obj::dropPayload() {
  switch (type_) {
    case ObjType::String:
      text_.~basic_string();
      break;
    case ObjType::Array:
      elements_.~vector();
      break;
    case ObjType::Map:
      map_.~MapData();
      break;
    default:
      break;
  }
}

// text() returns a reference, so values of other kinds need a string that outlives the call.
// noElements and noMembers do the same for containers.
const std::string& Obj::noText() {
  static const std::string empty;
  return empty;
}

const std::vector<Obj*>& Obj::noElements() {
  static const std::vector<Obj*> empty;
  return empty;
}

const std::vector<Obj::Member>& Obj::noMembers() {
  static const std::vector<Member> empty;
  return empty;
}

// The first reference is left to autorelease, so a caller that wants to keep the value retains it
// or adds it to a container.
Obj* Obj::create(ObjType type) {
  Obj* value = new Obj(type);
  value->autorelease();
  return value;
}

// Unlike with create, the caller owns the reference and must release it. The result is not null
// even for bad text, so failure shows only in the type.
Obj* Obj::parse(std::string_view text) {
  Obj* value = new Obj(ObjType::None);
  value->loadFrom(text);
  return value;
}

int Obj::size() const {
  if (type_ == ObjType::Map) return static_cast<int>(map_.members.size());
  if (type_ == ObjType::Array) return static_cast<int>(elements_.size());
  return 0;
}

int Obj::getInt() const {
  if (!isNumber()) return 0;
  if (type_ == ObjType::Double) return json::saturate<int>(number_.value);
  // Clamped before the cast: 3000000000 gives 2147483647 instead of wrapping to a negative number.
  if (number_.integer > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (number_.integer < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(number_.integer);
}

long long Obj::getInt64() const {
  if (!isNumber()) return 0;
  return type_ == ObjType::Double ? json::saturate<long long>(number_.value) : number_.integer;
}

std::string Obj::getString() const {
  switch (type_) {
    case ObjType::String:
      return text_;
    case ObjType::Int:
    case ObjType::Int64:
      return std::to_string(number_.integer);
    case ObjType::Double: {
      // The largest double prints 309 digits before the point; with sign, point, six decimals and
      // the terminator that makes 318 bytes.
      char text[512];
      std::snprintf(text, sizeof text, "%f", number_.value);
      return text;
    }
    default:
      return "";
  }
}

Obj* Obj::at(int index) const {
  if (type_ != ObjType::Array || index < 0 || index >= static_cast<int>(elements_.size())) {
    return nullptr;
  }
  return elements_[static_cast<size_t>(index)];
}

int Obj::getInt(int index) const {
  Obj* element = at(index);
  return element ? element->getInt() : 0;
}

std::string Obj::getString(int index) const {
  Obj* element = at(index);
  return element ? element->getString() : "";
}

Obj* Obj::find(std::string_view key) const {
  if (type_ != ObjType::Map) return nullptr;
  // The index stores positions, not pointers, because the vector moves its members as it grows.
  // Small maps have no index and are scanned.
  if (map_.index) {
    auto it = map_.index->find(std::string(key));
    return it == map_.index->end() ? nullptr : map_.members[it->second].value;
  }
  for (const Member& member : map_.members) {
    if (member.key == key) return member.value;
  }
  return nullptr;
}

int Obj::getInt(std::string_view key, int fallback) const {
  Obj* member = find(key);
  return member && member->isNumber() ? member->getInt() : fallback;
}

long long Obj::getInt64(std::string_view key, long long fallback) const {
  Obj* member = find(key);
  return member && member->isNumber() ? member->getInt64() : fallback;
}

double Obj::getDouble(std::string_view key, double fallback) const {
  Obj* member = find(key);
  return member && member->isNumber() ? member->getDouble() : fallback;
}

std::string Obj::getString(std::string_view key, const std::string& fallback) const {
  Obj* member = find(key);
  return member && member->type_ == ObjType::String ? member->text_ : fallback;
}

void Obj::add(Obj* value) {
  if (type_ != ObjType::Array || !value) return;
  // The array takes its own reference; the caller keeps theirs.
  value->retain();
  elements_.push_back(value);
}

void Obj::add(int value) {
  // The type is tested before the value is made, so a call on another kind leaks nothing. The new
  // value's first reference passes to the array, hence no retain.
  if (type_ == ObjType::Array) elements_.push_back(new Obj(value));
}

void Obj::add(const std::string& key, Obj* value) {
  if (type_ != ObjType::Map || !value) return;
  // Retained before the old member is released: setting a key to the value it already holds must
  // not free that value in between.
  value->retain();
  setMember(key, value);
}

void Obj::add(const std::string& key, int value) {
  if (type_ == ObjType::Map) setMember(key, new Obj(value));
}

void Obj::add(const std::string& key, long long value) {
  if (type_ == ObjType::Map) setMember(key, new Obj(value));
}

void Obj::add(const std::string& key, double value) {
  if (type_ == ObjType::Map) setMember(key, new Obj(value));
}

void Obj::add(const std::string& key, const std::string& value) {
  if (type_ == ObjType::Map) setMember(key, new Obj(value));
}

void Obj::setMember(std::string_view key, Obj* value) {
  // The new value is in place before the old one is released, so the map never points to a freed
  // child. A newly added slot holds null, which leaves nothing to release.
  Obj* old = std::exchange(map_.members[memberSlot(key, true)].value, value);
  if (old) old->release();
}

size_t Obj::memberSlot(std::string_view key, bool mayRepeat) {
  std::vector<Member>& members = map_.members;
  auto& index = map_.index;
  if (index) {
    // members.size() is the position the new member is about to get from emplace_back below. If
    // the key is known, nothing is inserted and its existing position is returned.
    auto [it, inserted] = index->try_emplace(std::string(key), members.size());
    if (!inserted) return it->second;
  } else if (mayRepeat) {
    // Without this scan a repeated key would be stored twice in a small map.
    for (size_t i = 0; i < members.size(); ++i) {
      if (members[i].key == key) return i;
    }
  }
  members.emplace_back(key, nullptr);
  // The 17th member triggers this, and all 17 positions are entered, the new one included. From
  // then on the branch above keeps the index up to date.
  if (!index && members.size() > kIndexThreshold) {
    index = std::make_unique<std::unordered_map<std::string, size_t>>();
    for (size_t i = 0; i < members.size(); ++i) index->emplace(members[i].key, i);
  }
  return members.size() - 1;
}

void Obj::clear() {
  // Strings and numbers keep their value.
  if (type_ != ObjType::Array && type_ != ObjType::Map) return;
  // Taken out first, so the value is already empty while its children go.
  std::vector<Obj*> elements;
  std::vector<Member> members;
  if (type_ == ObjType::Array) {
    elements.swap(elements_);
  } else {
    members.swap(map_.members);
    // The index goes with the members; left behind, it would give positions in an empty vector.
    map_.index.reset();
  }
  // At most one of the two lists has anything in it, depending on the type.
  for (Obj* element : elements) dropChild(element);
  for (Member& member : members) dropChild(member.value);
}

bool Obj::loadFrom(std::string_view text) {
  // Parsed into a separate value first, so a failure returns before this one is touched.
  Obj* parsed = parseJson(text);
  if (!parsed) return false;
  clear();
  // The order matters: clear releases the children, dropPayload destroys the union member that
  // type_ still names, and only then may type_ change.
  dropPayload();
  type_ = parsed->type_;
  switch (type_) {
    case ObjType::String:
      new (&text_) std::string(std::move(parsed->text_));
      break;
    case ObjType::Array:
      // Moving the vector hands over the children with their references, so no counts change. The
      // source is left empty, and releasing parsed below does not touch them.
      new (&elements_) std::vector<Obj*>(std::move(parsed->elements_));
      break;
    case ObjType::Map:
      new (&map_) MapData(std::move(parsed->map_));
      break;
    default:
      number_ = parsed->number_;
      break;
  }
  parsed->release();
  return true;
}

namespace {

// The writer's output, straight into the result: RapidJSON's StringBuffer would be copied once
// more, and its first write adds to a null pointer.
class TextOutput {
 public:
  using Ch = char;
  explicit TextOutput(std::string& text) : text_(text) {}
  void Put(char c) { text_.push_back(c); }
  // RapidJSON's output interface asks for this; Put has already stored every character.
  void Flush() {}

 private:
  std::string& text_;
};

using JsonWriter = rapidjson::Writer<TextOutput>;

void writeValue(const Obj& value, JsonWriter& writer) {
  switch (value.getType()) {
    case Obj::ObjType::Map:
      writer.StartObject();
      for (const Obj::Member& member : value.getMap()) {
        if (member.value->getType() == Obj::ObjType::None) continue;
        // Key and length are passed together, so a zero byte inside a key does not cut it short.
        writer.Key(member.key.data(), static_cast<rapidjson::SizeType>(member.key.size()));
        writeValue(*member.value, writer);
      }
      writer.EndObject();
      break;
    case Obj::ObjType::Array:
      writer.StartArray();
      for (const Obj* element : value.getArray()) {
        // Later elements move up when one is left out: 1, None, 3 is written as [1,3].
        if (element->getType() != Obj::ObjType::None) writeValue(*element, writer);
      }
      writer.EndArray();
      break;
    case Obj::ObjType::String: {
      const std::string& text = value.text();
      writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
      break;
    }
    case Obj::ObjType::Int:
      writer.Int(value.getInt());
      break;
    case Obj::ObjType::Int64:
      writer.Int64(value.getInt64());
      break;
    case Obj::ObjType::Double: {
      double number = value.getDouble();
      // JSON has no NaN or infinity, and RapidJSON's writer by default refuses them without
      // output, which would leave a key with no value. They are written as 0.
      writer.Double(std::isfinite(number) ? number : 0);
      break;
    }
    case Obj::ObjType::None:
      writer.Null();
      break;
  }
}

}  // namespace

std::string Obj::toJson() const {
  if (type_ != ObjType::Map && type_ != ObjType::Array) return "[]";
  std::string text;
  text.reserve(256);  // most request bodies fit
  // The output keeps a reference to text, so text must be declared first and outlive both it and
  // the writer.
  TextOutput output(text);
  JsonWriter writer(output);
  writeValue(*this, writer);
  return text;
}
