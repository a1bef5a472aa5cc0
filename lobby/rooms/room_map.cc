/*
 * Sorts a game's rooms into the columns that the screen's tabs show, and answers which tab,
 * picture and play-now values belong to a column. RoomMap::fill places each room by tabColumnOf
 * once; column and find then read the result. A room's own column and its tab column can differ,
 * and find goes by the former.
 */
#include "lobby/rooms/room_map.h"

#include <algorithm>

#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "lobby/rooms/room_images.h"

namespace rooms {

namespace {

namespace img = entry::ImageName;

constexpr int kFreeLevel = 3;
constexpr int kVipLevel = 2;
constexpr int kFreeColumn = 2;
constexpr int kVipColumn = 3;
constexpr int kHighColumn = 1;

}  // namespace

// Examples as (level, column): (0, 1) gives 1, (2, 1) gives 3, (3, 1) gives 2 and (4, 1) gives 1,
// while (1, 1) and (2, 0) give none.
std::optional<int> tabColumnOf(int level, int column) {
  if (level == 0) return column;
  if (level < kVipLevel || column != kHighColumn) return std::nullopt;
  if (level == kVipLevel) return kVipColumn;
  if (level == kFreeLevel) return kFreeColumn;
  return kHighColumn;
}

std::vector<int> tabColumns(bool special) {
  std::vector<int> tabs = {1, 0, kFreeColumn};
  if (special) tabs.push_back(kVipColumn);
  return tabs;
}

// Unlike tabColumnOf, levels 2 and 3 decide here whatever the column is. A column of -1 passes
// through, and tabIndexOf then falls back to the first tab.
int initialColumn(int level, int column) {
  if (level == kFreeLevel) return kFreeColumn;
  if (level == kVipLevel) return kVipColumn;
  return column;
}

int tabIndexOf(const std::vector<int>& tabs, int column) {
  auto it = std::find(tabs.begin(), tabs.end(), column);
  return it == tabs.end() ? 0 : static_cast<int>(it - tabs.begin());
}

const char* tabImage(int gameId, int column) {
  switch (column) {
    case 0:
      if (gameId == 6) return img::IMG_LISTPHONG_BAN3CAY;
      // Game 4 shares this picture in column 0 only; in column 1 it gets the default one.
      if (gameId == 8 || gameId == 9 || gameId == 12 || gameId == 4) return img::IMG_LISTPHONG_BAN5;
      return img::IMG_LISTPHONG_BAN4;
    case 1:
      if (gameId == 6) return img::IMG_LISTPHONG_BAN3CAYC;
      if (gameId == 8 || gameId == 9 || gameId == 12) return img::IMG_LISTPHONG_BAN9;
      return img::IMG_LISTPHONG_BANSOLO;
    case kFreeColumn:
      return img::IMG_LISTPHONG_BAN_MIENPHI;
    case kVipColumn:
      return img::IMG_LISTPHONG_BANVIP;
    default:
      return "";
  }
}

int playNowColumn(int currentColumn) {
  return currentColumn < kFreeColumn ? currentColumn : 0;
}

int playNowLevel(const RoomList& currentRooms) {
  return currentRooms.empty() ? 0 : currentRooms.front()->getRoomLevel();
}

bool RoomMap::fill(const Packet& reply) {
  if (filled_) return false;
  // Set before the rows are read, so even a reply without rooms counts as the one fill.
  filled_ = true;
  columns_.clear();
  // Indexing creates an empty list for each of the columns 0 to 3.
  for (int column = 0; column <= kVipColumn; ++column) columns_[column];
  for (const Packet* row : reply.getChildren()) {
    engine::Ref<BoardPageInfo> room(BoardPageInfo::create(*row));
    std::optional<int> tab = tabColumnOf(room->getRoomLevel(), room->getRoomColumn());
    if (!tab) continue;
    columns_[*tab].push_back(room);
  }
  return true;
}

const RoomList& RoomMap::column(int column) const {
  // Static, so the returned reference stays valid for a column that isn't in the map.
  static const RoomList kNone;
  auto it = columns_.find(column);
  return it == columns_.end() ? kNone : it->second;
}

// A level 2 room listed in column 1 stands under tab 3 but is found with column 1, the value a
// table reply carries.
BoardPageInfo* RoomMap::find(int roomId, int column) const {
  for (const auto& [tab, rooms] : columns_) {
    for (const engine::Ref<BoardPageInfo>& room : rooms) {
      if (room->getRoomID() == roomId && room->getRoomColumn() == column) return room.get();
    }
  }
  return nullptr;
}

}  // namespace rooms
