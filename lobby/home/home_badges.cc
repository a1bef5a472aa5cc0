/*
 * Walks the fixed key list, not the incoming map; a missing or non-numeric value adds nothing and
 * the result stays true.
 */
#include "lobby/home/home_badges.h"

#include "core/json/obj.h"
#include "core/message/packet.h"

namespace home {

bool mergeBadges(Packet& account, const Obj* badge) {
  if (!badge || badge->getType() != Obj::ObjType::Map) return false;
  for (const char* key : kBadgeKeys) {
    const Obj* value = badge->at(key);
    if (value && value->isNumber()) account.add(key, value->getInt());
  }
  return true;
}

}  // namespace home
