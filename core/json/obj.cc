#include "core/json/obj.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

constexpr size_t kIndexThreshold = 16;

template <typename T>
T saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<T>::min())) {
    return std::numeric_limits<T>::min();
  }
  if (value >= static_cast<double>(std::numeric_limits<T>::max())) {
    return std::numeric_limits<T>::max();
  }
  return static_cast<T>(value);
}

// The reader validates the raw text, but an escaped lone low surrogate (\uDC00 to \uDFFF)
// comes out as its three-byte form ED A0..BF xx, which is not UTF-8 and would not parse again.
bool validText(const char* text, size_t length) {
  const char* end = text + length;
  for (const char* at = text;
       (at = static_cast<const char*>(std::memchr(at, 0xED, static_cast<size_t>(end - at))));
       ++at) {
    if (end - at > 1 && (static_cast<unsigned char>(at[1]) & 0xE0) == 0xA0) return false;
  }
  return true;
}

}  // namespace

// Builds an Obj tree straight from the reader's events, without an intermediate document.
class ObjBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ObjBuilder> {
 public:
  ObjBuilder() = default;
  ObjBuilder(const ObjBuilder&) = delete;
  ObjBuilder& operator=(const ObjBuilder&) = delete;
  // A parse that failed half way leaves its partial tree hanging off the first container.
  ~ObjBuilder() {
    if (!stack_.empty()) stack_.front()->release();
  }

  bool Null() { return put(new Obj(Obj::ObjType::None)); }
  bool Bool(bool) { return put(new Obj(Obj::ObjType::None)); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const char* end = text + length;
    bool integral = true;
    for (const char* c = text; c != end; ++c) {
      if (*c == '.' || *c == 'e' || *c == 'E') integral = false;
    }
    long long integer = 0;
    if (integral && std::from_chars(text, end, integer).ec == std::errc()) {
      return put(new Obj(integer));
    }
    double value = 0;
    if (std::from_chars(text, end, value).ec != std::errc()) {
      return false;  // beyond the range of a double: the document is refused
    }
    Obj* number = new Obj(value);
    if (integral) {
      // An integer beyond 64 bits keeps its kind; its exact value saturates.
      number->type_ = Obj::ObjType::Int64;
      number->integer_ = saturate<long long>(value);
    }
    return put(number);
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    if (!validText(text, length)) return false;
    return put(new Obj(std::string_view(text, length), Obj::TextTag{}));
  }
  bool StartObject() { return open(Obj::ObjType::Map); }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (!validText(text, length)) return false;
    key_.assign(text, length);
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(Obj::ObjType::Array); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  bool open(Obj::ObjType type) {
    if (static_cast<int>(stack_.size()) >= Obj::kMaxDepth) return false;
    // The document's root is built as a value of its own and swapped in on success.
    Obj* container = new Obj(type);
    if (!stack_.empty()) put(container);
    stack_.push_back(container);
    return true;
  }
  bool close() {
    if (stack_.size() == 1) finished_ = true;
    if (stack_.size() > 1) stack_.pop_back();
    return true;
  }
  // Hands one new reference to the innermost container.
  bool put(Obj* value) {
    if (stack_.empty()) {
      // A scalar document: kept as the result on its own.
      stack_.push_back(value);
      finished_ = true;
      return true;
    }
    Obj* parent = stack_.back();
    if (parent->type_ == Obj::ObjType::Map) {
      parent->setMember(std::move(key_), value);
      key_.clear();
    } else {
      parent->elements_.push_back(value);
    }
    return true;
  }

 public:
  // The parsed value, one reference handed to the caller; null unless the parse finished.
  Obj* take() {
    if (!finished_ || stack_.empty()) return nullptr;
    Obj* result = stack_.front();
    stack_.clear();
    return result;
  }

 private:
  std::vector<Obj*> stack_;
  std::string key_;
  bool finished_ = false;
};

static_assert(sizeof(void*) != 8 || sizeof(Obj) <= 64, "a value should fit one cache line");

namespace {

// A child held only by its container is deleted at once, without the atomic decrement.
void dropChild(Obj* child) {
  if (child->referenceCount() == 1) {
    delete child;
  } else {
    child->release();
  }
}

}  // namespace

Obj::~Obj() {
  // The payload goes in place: nothing can reach this value any more.
  switch (type_) {
    case ObjType::String:
      text_.~basic_string();
      break;
    case ObjType::Array:
      for (Obj* element : elements_) dropChild(element);
      elements_.~vector();
      break;
    case ObjType::Map:
      for (Member& member : map_.members) dropChild(member.value);
      map_.~MapData();
      break;
    default:
      break;
  }
}

void Obj::makePayload() {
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
      break;
  }
}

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

Obj* Obj::create(ObjType type) {
  Obj* value = new Obj(type);
  value->autorelease();
  return value;
}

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
  if (type_ == ObjType::Double) return saturate<int>(number_);
  if (integer_ > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (integer_ < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(integer_);
}

long long Obj::getInt64() const {
  if (!isNumber()) return 0;
  return type_ == ObjType::Double ? saturate<long long>(number_) : integer_;
}

std::string Obj::getString() const {
  switch (type_) {
    case ObjType::String:
      return text_;
    case ObjType::Int:
    case ObjType::Int64:
      return std::to_string(integer_);
    case ObjType::Double: {
      char text[512];
      std::snprintf(text, sizeof text, "%f", number_);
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
  value->retain();
  elements_.push_back(value);
}

void Obj::add(int value) {
  if (type_ == ObjType::Array) elements_.push_back(new Obj(value));
}

void Obj::add(const std::string& key, Obj* value) {
  if (type_ != ObjType::Map || !value) return;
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

void Obj::setMember(std::string key, Obj* value) {
  std::vector<Member>& members = map_.members;
  auto& index = map_.index;
  if (index) {
    auto [it, inserted] = index->try_emplace(key, members.size());
    if (!inserted) {
      Obj* old = std::exchange(members[it->second].value, value);
      old->release();
      return;
    }
  } else {
    for (Member& member : members) {
      if (member.key == key) {
        Obj* old = std::exchange(member.value, value);
        old->release();
        return;
      }
    }
  }
  members.push_back({std::move(key), value});
  if (!index && members.size() > kIndexThreshold) {
    index = std::make_unique<std::unordered_map<std::string, size_t>>();
    for (size_t i = 0; i < members.size(); ++i) index->emplace(members[i].key, i);
  }
}

void Obj::clear() {
  if (type_ != ObjType::Array && type_ != ObjType::Map) return;
  // Taken out first, so the value is already empty while its children go.
  std::vector<Obj*> elements;
  std::vector<Member> members;
  if (type_ == ObjType::Array) {
    elements.swap(elements_);
  } else {
    members.swap(map_.members);
    map_.index.reset();
  }
  for (Obj* element : elements) dropChild(element);
  for (Member& member : members) dropChild(member.value);
}

bool Obj::loadFrom(std::string_view text) {
  if (text.empty()) return false;
  ObjBuilder builder;
  rapidjson::Reader reader;
  rapidjson::MemoryStream stream(text.data(), text.size());
  constexpr unsigned kFlags = rapidjson::kParseIterativeFlag |
                              rapidjson::kParseValidateEncodingFlag |
                              rapidjson::kParseNumbersAsStringsFlag;
  rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
  Obj* parsed = result ? builder.take() : nullptr;
  if (!parsed) return false;
  clear();
  dropPayload();
  type_ = parsed->type_;
  number_ = parsed->number_;
  integer_ = parsed->integer_;
  switch (type_) {
    case ObjType::String:
      new (&text_) std::string(std::move(parsed->text_));
      break;
    case ObjType::Array:
      new (&elements_) std::vector<Obj*>(std::move(parsed->elements_));
      break;
    case ObjType::Map:
      new (&map_) MapData(std::move(parsed->map_));
      break;
    default:
      break;
  }
  parsed->release();
  return true;
}

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeValue(const Obj& value, JsonWriter& writer) {
  switch (value.getType()) {
    case Obj::ObjType::Map:
      writer.StartObject();
      for (const Obj::Member& member : value.getMap()) {
        if (member.value->getType() == Obj::ObjType::None) continue;
        writer.Key(member.key.data(), static_cast<rapidjson::SizeType>(member.key.size()));
        writeValue(*member.value, writer);
      }
      writer.EndObject();
      break;
    case Obj::ObjType::Array:
      writer.StartArray();
      for (const Obj* element : value.getArray()) {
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
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  if (type_ == ObjType::Map || type_ == ObjType::Array) {
    writeValue(*this, writer);
  } else {
    writer.StartArray();
    writer.EndArray();
  }
  return std::string(buffer.GetString(), buffer.GetSize());
}
