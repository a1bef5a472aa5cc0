/*
 * Holds a message's contents and settles who owns which reference. The body and the attached
 * object change through one helper, which the destructor reuses with null to let go of both.
 * Numbers are parsed from the stored text at each read.
 */
#include "core/message/packet.h"

#include <limits>
#include <string_view>

#include "core/data/leading_integer.h"
#include "core/json/obj.h"

namespace {

// The retain-new, release-old rule of setJson and setRef.
template <typename T>
void replaceRetained(T*& slot, T* value) {
  if (slot == value) return;
  if (value) value->retain();
  if (T* old = slot) {
    // Emptied before the release, so code run by the old object's destruction finds null here, not
    // a dying object.
    slot = nullptr;
    old->release();
  }
  slot = value;
}

}  // namespace

Packet::~Packet() {
  replaceRetained<engine::Object>(ref_, nullptr);
  replaceRetained<Obj>(json_, nullptr);
}

void Packet::setJson(Obj* json) {
  replaceRetained(json_, json);
}

void Packet::setRef(engine::Object* ref) {
  replaceRetained(ref_, ref);
}

std::string Packet::getString(const std::string& key, const std::string& fallback) const {
  auto it = attributes_.find(key);
  return it == attributes_.end() ? fallback : it->second;
}

int Packet::getInt(const std::string& key, int fallback) const {
  auto it = attributes_.find(key);
  // The fallback covers a missing key only: a present "abc" gives 0, whatever the fallback.
  return it == attributes_.end() ? fallback : entry::leadingInteger<int>(it->second);
}

long long Packet::getInt64(const std::string& key, long long fallback) const {
  auto it = attributes_.find(key);
  return it == attributes_.end() ? fallback : entry::leadingInteger<long long>(it->second);
}

void Packet::merge(const Packet* other) {
  if (!other || other == this) return;
  for (const auto& [key, value] : other->attributes_) attributes_[key] = value;
}

void Packet::merge(const Obj* map) {
  if (!map || map->getType() != Obj::ObjType::Map) return;
  for (const auto& member : map->getMap()) attributes_[member.key] = member.value->getString();
}

void Packet::addChildren(Packet* child) {
  if (!child || child == this) return;
  children_.push_back(child);
}

void Packet::setBytes(const char* data, int length) {
  if (!data || length <= 0) {
    bytes_.clear();
    return;
  }
  bytes_.assign(data, data + length);
}

void Packet::fromJson(const char* text, int length) {
  Obj* body = Obj::parse(text && length > 0 ? std::string_view(text, static_cast<size_t>(length))
                                            : std::string_view());
  replaceRetained(json_, body);
  // Drops the creator's reference from the parse; the packet has just taken its own, and keeping
  // both would leak the body.
  body->release();
}

// With a delay of 0.05 and a dt of 0.02, successive calls leave 0.03, 0.01 and -0.01, so the third
// returns true.
bool Packet::canProcess(float dt) {
  if (delay_ > kMaxDelaySeconds) delay_ = kMaxDelaySeconds;
  delay_ -= dt;
  return delay_ <= 0;
}

void Packet::minusOne() {
  if (referenceCount() > 1) release();
}

Packet* createPacket(int name, signed char type) {
  auto* packet = new Packet(name);
  packet->setType(type);
  // The pool takes over the creator's reference, so a caller that keeps the packet must retain it.
  packet->autorelease();
  return packet;
}
