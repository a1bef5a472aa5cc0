/*
 * Turns a row of a room's table list into a BoardInfo, narrowing the server's numbers to the small
 * types it stores.
 */
#include "lobby/rooms/board_info.h"

#include <algorithm>
#include <limits>

#include "core/message/packet.h"
#include "core/trace/trace.h"

namespace {

// The server's 8-bit fields; anything outside a byte would wrap into another layout.
signed char byteOf(int value) {
  // 200 becomes 127 and -3 becomes 0.
  return static_cast<signed char>(std::clamp(value, 0, 127));
}

}  // namespace

BoardInfo* BoardInfo::create(const Packet& row) {
  const int id = row.getInt("bid");
  // Checked before the cast to short, where 32768 would turn negative.
  if (id < 0 || id > std::numeric_limits<short>::max()) {
    trace::emit("rooms", "table id " + std::to_string(id) + " out of range, table skipped");
    return nullptr;
  }
  const signed char style = byteOf(row.getInt("bstyle"));
  return create(static_cast<short>(id), style, row.getInt64("bmoney"), row.getInt("bnumplayer"),
                byteOf(row.getInt("bmaxplayer", style)));
}

BoardInfo* BoardInfo::create(short id, signed char style, long long money, int players,
                             signed char seats) {
  auto* info = new BoardInfo();
  info->id_ = id;
  info->style_ = style;
  info->money_ = money;
  // A count of 12 is kept as 9, one of -1 as 0.
  info->players_ = std::clamp(players, 0, kMaxSeats);
  info->seats_ = seats;
  info->autorelease();
  return info;
}
