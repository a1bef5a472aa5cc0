#pragma once

#include <string>

#include "core/message/packet.h"
#include "engine/base/object.h"

class Obj;

// The arguments a screen opened by name is made with (ScreenFactory::open), as named fields of a
// packet that its factory reads before the screen's init. Each builder below is the one place
// where a screen's fields get their names, so the call sites and the factory agree.
namespace screen_args {

// AchieveScreen: "type", 0 the TOP rankings, 1 the news.
inline constexpr const char* kType = "type";
inline constexpr int kRankings = 0;
inline constexpr int kNews = 1;
engine::Ref<Packet> achieve(int type);

// EmailScreen: "type", 0 friends and chat, 1 a player's profile; "partner", the user name (empty
// for type 0).
inline constexpr const char* kPartner = "partner";
inline constexpr int kFriends = 0;
inline constexpr int kProfile = 1;
engine::Ref<Packet> email(int type, const std::string& partner);

// RoomScreen: the game whose rooms it lists "gid", the column to open at "rcolumn", the room to
// focus "rid" and its level "rlevel" (-1 each: none).
inline constexpr const char* kGameId = "gid";
inline constexpr const char* kColumn = "rcolumn";
inline constexpr const char* kRoomId = "rid";
inline constexpr const char* kRoomLevel = "rlevel";
inline constexpr int kNone = -1;
// Ba Cay is listed in the rooms of Bai Cao: game 11 becomes 6 and a given column becomes 1 here,
// so the room screen runs with the ids the server knows.
engine::Ref<Packet> roomList(int gameId, int column, int roomId, int roomLevel);

// JsonScreen: "mode" (0 top-up, 1 football, 2 lottery, 4 free chips), the server data as the
// packet's JSON and, in mode 4, "title".
inline constexpr const char* kMode = "mode";
inline constexpr const char* kTitle = "title";
engine::Ref<Packet> grid(int mode, Obj* data, const std::string& title = "");

// EventScreen: the event as the packet's JSON, "single" (1: the collecting layout) and "id".
inline constexpr const char* kSingle = "single";
inline constexpr const char* kId = "id";
engine::Ref<Packet> event(Obj* data, bool single, const std::string& id);

// SpinScreen and FortuneScreen: their state is read from the server data, the packet's JSON.
engine::Ref<Packet> fromData(Obj* data);

// ArenaScreen is made from the arena entry (command 153) itself.

}  // namespace screen_args
