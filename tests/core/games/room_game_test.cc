/*
 * Checks how a game id and a table column translate into the room game, list column and join
 * column, and which two ids share rooms.
 */
#include "core/games/room_game.h"

#include <gtest/gtest.h>

namespace {

TEST(RoomGame, BaCayGoesToTheServerAsBaiCao) {
  struct Case {
    int gameId;
    int column;
    int roomGame;
    int listColumn;
    int joinColumn;
  };
  // Game 11 with column 3 becomes room game 6, listed and joined under column 1; with column -1
  // the list keeps -1, yet joining still uses 1.
  const Case cases[] = {
      {11, -1, 6, -1, 1},  // opened from the home grid: no column yet
      {11, 0, 6, 1, 1},   {11, 3, 6, 1, 1},  {6, -1, 6, -1, -1},
      {6, 2, 6, 2, 2},    {0, 3, 0, 3, 3},   {12, 1, 12, 1, 1},
      {10, 2, 10, 2, 2},  {-1, 5, -1, 5, 5}, {91, -1, 91, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "game " << c.gameId << " column " << c.column);
    EXPECT_EQ(games::roomGameId(c.gameId), c.roomGame);
    EXPECT_EQ(games::listColumn(c.gameId, c.column), c.listColumn);
    EXPECT_EQ(games::joinColumn(c.gameId, c.column), c.joinColumn);
  }
}

TEST(RoomGame, ATableListOfBaCayAnswersTheBaiCaoRooms) {
  EXPECT_TRUE(games::sameRooms(11, 6));
  EXPECT_TRUE(games::sameRooms(6, 6));
  EXPECT_TRUE(games::sameRooms(6, 11));
  EXPECT_FALSE(games::sameRooms(11, 7));
  EXPECT_FALSE(games::sameRooms(5, 6));
}

}  // namespace
