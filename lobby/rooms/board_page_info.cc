/*
 * Reads a room from its row, limits how often its tables are requested and replaces them when the
 * reply comes.
 */
#include "lobby/rooms/board_page_info.h"

#include <algorithm>

#include "core/manager/abstract_screen.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/request/network_requester.h"

BoardPageInfo* BoardPageInfo::create(const Packet& row) {
  auto* room = new BoardPageInfo();
  room->level_ = row.getInt("rlevel");
  room->id_ = row.getInt("rid");
  room->name_ = row.getInt("rname");
  room->full_ = std::clamp(row.getInt("full"), 0, kMaxFull);
  room->column_ = row.getInt("rcolumn");
  room->autorelease();
  return room;
}

bool BoardPageInfo::refresh(NetworkRequester* requester, int gameId, double now) {
  // The gap must exceed 5 s: after a request at 100, one at 105 is refused and one at 105.1 goes
  // out.
  if (!requester || now - lastRequest_ <= kRefreshSeconds) return false;
  lastRequest_ = now;
  loading_ = true;
  requester->requestListBoard(gameId, id_, level_, column_);
  return true;
}

bool BoardPageInfo::refresh() {
  GameManager* manager = GameManager::getInstance();
  if (!manager) return false;
  // A current screen that is no NetworkRequester casts to null, which the other overload refuses.
  return refresh(dynamic_cast<NetworkRequester*>(manager->getScreen()), manager->getGameId(),
                 SuperManager::currentTime());
}

void BoardPageInfo::finishDownload(const Packet& reply) {
  tables_.clear();
  for (const Packet* row : reply.getChildren()) {
    // Rows that yield no table are skipped, so there may be fewer tables than rows.
    if (BoardInfo* table = BoardInfo::create(*row)) tables_.emplace_back(table);
  }
  changed_ = true;
  loading_ = false;
}
