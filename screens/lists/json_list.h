#pragma once

class Obj;
class Packet;

// The JSON list reply of the paged screens (rankings and news, mail, friends): its top level
// carries "iType", "start", "isMore" and the array "data" of row maps. It becomes the packet a
// PageInfo loads: command `command`, one child per row (the row's keys plus "iType"), "start",
// "numget" (the rows sent), "total" and "iType".
//
// "total" is "start" + the rows, plus one when "isMore" is 0: the server sends 0 while more rows
// follow, so a full page with "isMore" 0 lets the list ask for the next one and "isMore" 1 ends
// it (PageInfo asks again only after a full page).
namespace json_list {

// A new autoreleased packet, or null (one trace line) when "data" is missing, not an array, or
// holds anything but maps: such a reply loads nothing.
Packet* toListPacket(int command, const Obj* reply);

// The "total" of a reply, saturating at the int range.
int listTotal(int start, int count, int isMore);

}  // namespace json_list
