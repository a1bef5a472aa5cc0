#pragma once

class GameScreen;
class Packet;

// The ways to a card table and the server's answer to them. A table is joined with command 13
// (a tap on a table, an invitation, a password typed) or left to the server with play-now
// (command 112); each shows the waiting layer until the join reply (command 13) arrives on
// whatever screen is current. A table password goes out once, in the join request, and is kept
// nowhere: not in a trace line, not in the password box once sent.
namespace join {

inline constexpr int kJoinCommand = 13;
inline constexpr int kPlayNowCommand = 112;
inline constexpr int kJoined = 0;
inline constexpr int kNeedsPassword = 1;

// The join request for a table of a room (no seat, no password), then the waiting layer.
void joinTable(GameScreen& screen, int gameId, int roomId, int roomLevel, int tableId, int column);
// Command 112 with "gid", "rcolumn" and "rlevel", then the waiting layer.
void playNow(GameScreen& screen, int gameId, int column, int roomLevel);

// The join reply on the current screen ("JoinBoard" of the popup registry): code 0 opens the
// table (or lays the current one out again), code 1 asks for the table's password and joins
// with the reply's own room and table, any other code goes back to the room list from the
// table screen, home from the start screen, and changes nothing elsewhere. Always true.
bool onJoinBoard(GameScreen& screen, Packet* reply);

}  // namespace join
