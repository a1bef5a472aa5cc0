/*
 * Turns a JSON list reply into the packet that PageInfo::onLoad merges, or into null when its
 * shape is wrong. The paging numbers are derived here from the rows received, so PageInfo can
 * decide whether to ask for more.
 */
#include "screens/lists/json_list.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/json/obj.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"

namespace json_list {

int listTotal(int start, int count, int isMore) {
  // Summed in 64 bits so that a large start cannot overflow before the clamp. With start 100, 100
  // rows and isMore 0 the total is 201, one past the next start of 200.
  const long long total = static_cast<long long>(start) + count + (isMore == 0 ? 1 : 0);
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

Packet* toListPacket(int command, const Obj* reply) {
  const Obj* data = reply ? reply->at("data") : nullptr;
  if (!data || data->getType() != Obj::ObjType::Array) {
    trace::emit("list", "reply " + std::to_string(command) + " has no row array");
    return nullptr;
  }
  // Checked in full before a packet is created, so one bad row rejects the reply instead of giving
  // a partial list.
  for (const Obj* row : data->getArray()) {
    if (!row || row->getType() != Obj::ObjType::Map) {
      trace::emit("list", "reply " + std::to_string(command) + " has a row that is no map");
      return nullptr;
    }
  }
  const int subId = reply->getInt("iType", 0);
  Packet* packet = createPacket(command);
  for (const Obj* row : data->getArray()) {
    Packet* child = createPacket(command);
    child->merge(row);
    child->add("iType", subId);
    packet->addChildren(child);
  }
  const int start = reply->getInt("start", 0);
  const int count = static_cast<int>(data->getArray().size());
  packet->add("iType", subId);
  packet->add("start", start);
  packet->add("numget", count);
  packet->add("total", listTotal(start, count, reply->getInt("isMore", 0)));
  return packet;
}

}  // namespace json_list
