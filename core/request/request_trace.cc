/*
 * Turns requests and local events into single trace lines in which private parts read "***".
 * describeRequest checks attributes key by key and sends the JSON body through masked, which
 * builds a copy, so the packet keeps its real values. describeEvent goes by the event's code
 * instead, since its text has no keys to check.
 */
#include "core/request/request_trace.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/json/obj.h"
#include "core/message/packet.h"

namespace {

constexpr std::array<std::string_view, 10> kSecretFields = {
    "password", "oldpass", "newpass", "password2", "data",
    "sid",      "token",   "pin",     "receipt",   "signature"};

constexpr std::array<int, 5> kPrivateEvents = {-1013, -1017, -1018, -1026, -1032};

constexpr const char* kMask = "***";

// A copy of the value with every secret member masked; children without secrets are shared.
Obj* masked(Obj* value) {
  if (value->getType() == Obj::ObjType::Map) {
    auto* copy = new Obj(Obj::ObjType::Map);
    for (const Obj::Member& member : value->getMap()) {
      // A match hides the whole member, even when its value is a map or an array, so nothing below
      // it is visited.
      if (isSecretField(member.key)) {
        copy->add(member.key, kMask);
      } else {
        // masked hands over one reference, to a new container or to a retained scalar; adopt takes
        // it as it is, so both cases are released alike.
        engine::Ref<Obj> child = engine::Ref<Obj>::adopt(masked(member.value));
        copy->add(member.key, child.get());
      }
    }
    return copy;
  }
  if (value->getType() == Obj::ObjType::Array) {
    auto* copy = new Obj(Obj::ObjType::Array);
    for (Obj* element : value->getArray()) {
      engine::Ref<Obj> child = engine::Ref<Obj>::adopt(masked(element));
      copy->add(child.get());
    }
    return copy;
  }
  value->retain();
  return value;
}

}  // namespace

bool isSecretField(std::string_view key) {
  // The whole key must match, in the same case.
  return std::find(kSecretFields.begin(), kSecretFields.end(), key) != kSecretFields.end();
}

std::string describeRequest(const Packet& packet) {
  std::string line = std::to_string(packet.getName()) + " type=" + std::to_string(packet.getType());
  std::map<std::string, std::string> sorted(packet.getAttrs().begin(), packet.getAttrs().end());
  for (const auto& [key, value] : sorted) {
    line += " " + key + "=" + (isSecretField(key) ? kMask : value);
  }
  if (Obj* json = packet.getJson()) {
    engine::Ref<Obj> safe = engine::Ref<Obj>::adopt(masked(json));
    line += " " + safe->toJson();
  }
  return line;
}

bool isPrivateEvent(int code) {
  return std::find(kPrivateEvents.begin(), kPrivateEvents.end(), code) != kPrivateEvents.end();
}

std::string describeEvent(int code, std::string_view text) {
  std::string line = std::to_string(code);
  if (text.empty()) return line;
  if (isPrivateEvent(code)) {
    // The length alone is given: a 12-byte text under -1013 reads "-1013 *** (12 bytes)".
    return line + " " + kMask + " (" + std::to_string(text.size()) + " bytes)";
  }
  return line.append(" ").append(text);
}
