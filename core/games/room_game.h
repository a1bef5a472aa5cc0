#pragma once

// Ba Cay (game 11) has no rooms of its own: it is played in the rooms of Bai Cao (game 6), and
// the server tells the two apart by the column. Every place where a game id goes to the server
// for rooms or tables, or comes back from it in a table list, goes through these functions.
namespace games {

inline constexpr int kBaCay = 11;
inline constexpr int kBaiCao = 6;
inline constexpr int kBaCayColumn = 1;
inline constexpr int kNoColumn = -1;

// The game whose rooms gameId plays in: 11 gives 6, every other id itself.
constexpr int roomGameId(int gameId) {
  return gameId == kBaCay ? kBaiCao : gameId;
}

// The column to open a room list at: for game 11 a given column becomes its column 1, and
// kNoColumn (opened without one) stays as it is.
constexpr int listColumn(int gameId, int column) {
  return gameId == kBaCay && column != kNoColumn ? kBaCayColumn : column;
}

// The column a join request carries: always 1 for game 11, whatever was given.
constexpr int joinColumn(int gameId, int column) {
  return gameId == kBaCay ? kBaCayColumn : column;
}

// Whether a table list for replyGameId answers a room screen running with currentGameId.
constexpr bool sameRooms(int replyGameId, int currentGameId) {
  return roomGameId(replyGameId) == roomGameId(currentGameId);
}

}  // namespace games
