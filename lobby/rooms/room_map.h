#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/object.h"
#include "lobby/rooms/board_page_info.h"

class Packet;

// The rooms of a game as the room screen's column tabs group them, filled once from the room
// list (reply 10). The server's rooms carry a level and a column: level 0 rooms stand in the
// column they name, level 1 rooms are never shown, and higher levels only exist in column 1,
// where level 2 is VIP (tab 3), level 3 is free (tab 2) and the rest go with column 1.
namespace rooms {

using RoomList = std::vector<engine::Ref<BoardPageInfo>>;

// The tab column a room of that level and column goes to; none when it is not shown.
std::optional<int> tabColumnOf(int level, int column);
// The column tabs in display order: 1, 0, 2, and 3 for an account with the "special" flag.
std::vector<int> tabColumns(bool special);
// The column a room screen opens at when it comes with a room level and column (-1: none).
int initialColumn(int level, int column);
// The index in tabs of column, or 0 when no tab shows it.
int tabIndexOf(const std::vector<int>& tabs, int column);
// The picture of a column's tab for the game; empty for a column without one.
const char* tabImage(int gameId, int column);

// Play-now (command 112) fields: the column is the current one below 2, else 0; the level is
// that of the current column's first room, 0 without rooms.
int playNowColumn(int currentColumn);
int playNowLevel(const RoomList& currentRooms);

class RoomMap {
 public:
  // Places the reply's rooms in reply order. False, changing nothing, once filled.
  bool fill(const Packet& reply);
  bool isFilled() const { return filled_; }
  // The rooms of a column, in reply order (empty for a column without rooms).
  const RoomList& column(int column) const;
  // Over all columns, the first room with that id whose own "rcolumn" is column.
  BoardPageInfo* find(int roomId, int column) const;

 private:
  std::map<int, RoomList> columns_;
  bool filled_ = false;
};

}  // namespace rooms
