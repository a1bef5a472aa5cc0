#pragma once

#include <vector>

#include "engine/base/object.h"
#include "lobby/rooms/board_info.h"

class NetworkRequester;
class Packet;

// One room of a game's room list (a child of reply 10) and the tables last listed for it.
class BoardPageInfo : public engine::Object {
 public:
  // A room's table list is asked for at most once in this many seconds of game clock.
  static constexpr double kRefreshSeconds = 5;
  // The fill bar of a room's title is 30 units a step and must stay inside its 200-unit item.
  static constexpr int kMaxFull = 5;

  // A new autoreleased room read from the row: "rlevel", "rid", "rname", "full" (kept within
  // [0, kMaxFull]) and "rcolumn", 0 each by default.
  static BoardPageInfo* create(const Packet& row);

  // Asks for the room's tables (command 11 for gameId and this room) when more than 5 s have
  // passed since the last request: records now, sets loading and returns true. Otherwise, or
  // without a requester, sends nothing and returns false.
  bool refresh(NetworkRequester* requester, int gameId, double now);
  // The same through the current screen, for the current game, at the game clock's time.
  bool refresh();
  // The reply's children become the tables, in order; changed is set and loading cleared.
  void finishDownload(const Packet& reply);

  const std::vector<engine::Ref<BoardInfo>>& getTables() const { return tables_; }
  std::vector<engine::Ref<BoardInfo>>& tables() { return tables_; }
  bool isChanged() const { return changed_; }
  void setChanged(bool changed) { changed_ = changed; }
  bool isLoading() const { return loading_; }
  double getLastRequest() const { return lastRequest_; }
  void setLastRequest(double time) { lastRequest_ = time; }

  int getRoomLevel() const { return level_; }
  int getRoomID() const { return id_; }
  int getRoomName() const { return name_; }
  int getFull() const { return full_; }
  int getRoomColumn() const { return column_; }

 private:
  std::vector<engine::Ref<BoardInfo>> tables_;
  bool changed_ = false;
  double lastRequest_ = 0;
  bool loading_ = false;
  int level_ = 0;
  int id_ = 0;
  int name_ = 0;
  int full_ = 0;
  int column_ = 0;
};
