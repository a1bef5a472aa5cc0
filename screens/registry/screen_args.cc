/*
 * Builds the argument packets for screens opened by name; each function fills a new packet, and
 * those with server data start from fromData.
 */
#include "screens/registry/screen_args.h"

#include "core/games/room_game.h"

namespace screen_args {

engine::Ref<Packet> achieve(int type) {
  engine::Ref<Packet> args(createPacket(0));
  args->add(kType, type);
  return args;
}

engine::Ref<Packet> email(int type, const std::string& partner) {
  engine::Ref<Packet> args(createPacket(0));
  args->add(kType, type);
  args->add(kPartner, partner);
  return args;
}

engine::Ref<Packet> roomList(int gameId, int column, int roomId, int roomLevel) {
  engine::Ref<Packet> args(createPacket(0));
  // Both calls take the gameId passed in, not the mapped one: for game 11 the packet carries 6,
  // while listColumn still sees 11 and can adjust the column.
  args->add(kGameId, games::roomGameId(gameId));
  args->add(kColumn, games::listColumn(gameId, column));
  args->add(kRoomId, roomId);
  args->add(kRoomLevel, roomLevel);
  return args;
}

engine::Ref<Packet> grid(int mode, Obj* data, const std::string& title) {
  engine::Ref<Packet> args = fromData(data);
  args->add(kMode, mode);
  // An empty title adds no field, so the packet then has no "title" attribute of its own.
  if (!title.empty()) args->add(kTitle, title);
  return args;
}

engine::Ref<Packet> event(Obj* data, bool single, const std::string& id) {
  engine::Ref<Packet> args = fromData(data);
  args->add(kSingle, single ? 1 : 0);
  args->add(kId, id);
  return args;
}

engine::Ref<Packet> fromData(Obj* data) {
  engine::Ref<Packet> args(createPacket(0));
  args->setJson(data);
  return args;
}

}  // namespace screen_args
