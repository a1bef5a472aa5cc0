// The table's rules apart from its scene: seat layouts per (game, maximum), the server texts the
// table reads, the background rule and the sound queue.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "table/board/board_text.h"
#include "table/board/resume_rule.h"
#include "table/board/seat_layouts.h"
#include "table/board/sound_queue.h"

namespace {

// Feeds plain inputs to four sets of table helpers and compares the results, with no screen or
// engine set-up behind them. seatIds cuts a layout down to its seat numbers in layout order, so an
// expected list fixes the order as well as the members. The text parsers and the pause rule are
// called directly with values. The sound queue is shared by the whole process, so its test clears
// it first and takes its player away at the end.
std::vector<int> seatIds(int game, int max) {
  std::vector<int> ids;
  for (const SeatLayout& seat : seatLayouts(game, max)) ids.push_back(seat.seat);
  return ids;
}

TEST(SeatLayouts, SeatsPerGameAndMaximum) {
  struct Case {
    int game;
    int max;
    std::vector<int> seats;
  };
  // The maximum is not the seat count: 6 gives game 12 five seats, and 3 gives game 0 two. Even a
  // maximum of 0 yields two seats, for game 6.
  const Case cases[] = {
      {12, 6, {0, 7, 4, 6, 5}},
      {12, 5, {0, 7, 4, 6, 5}},
      {12, 9, {0, 7, 4, 6, 5, 9, 8, 11, 10}},
      {0, 2, {0, 1}},
      {0, 3, {0, 1}},
      {0, 4, {0, 1, 2, 3}},
      {7, 5, {0, 7, 4, 6, 5}},
      {9, 9, {0, 11, 7, 4, 9, 8, 6, 5, 10}},
      {4, 6, {0, 1}},
      {6, 0, {0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seatIds(c.game, c.max), c.seats) << "game " << c.game << " max " << c.max;
  }
}

TEST(SeatLayouts, PositionsPotsAndTopSeats) {
  const std::vector<SeatLayout> nine = seatLayouts(0, 9);
  // The index is the place in the layout list, not a seat number: in game 9's nine-seat row above,
  // index 3 is seat 4.
  EXPECT_EQ(nine[3].position, engine::Vec2(510, -140));
  EXPECT_EQ(nine[3].potOffset, engine::Vec2(-120, 70));
  EXPECT_EQ(nine[3].plusOffset, engine::Vec2(-20, 20));
  EXPECT_TRUE(nine[5].top);
  EXPECT_FALSE(nine[4].top);
  // The side seats' pots of a five-seat table sit level with the seat in Lieng and Poker only.
  for (int game : {0, 3, 8, 9}) {
    const float y = game == 8 || game == 9 ? 0 : -110;
    const std::vector<SeatLayout> five = seatLayouts(game, 5);
    EXPECT_EQ(five[1].potOffset, engine::Vec2(-150, y)) << game;
    EXPECT_EQ(five[4].potOffset, engine::Vec2(150, y)) << game;
  }
  // Xoc Dia's seats have no pots; its dealer seat stands at the top.
  for (const SeatLayout& seat : seatLayouts(12, 9)) {
    EXPECT_EQ(seat.potOffset, engine::Vec2()) << seat.seat;
  }
  EXPECT_EQ(seatLayouts(12, 9)[0].position, engine::Vec2(0, 275));
}

TEST(BoardText, ExpectedIdsFromDoneby) {
  const std::map<std::string, int> names = {{"fire", 7}, {"idle", 21}, {"fold", 96}};
  // The lookup is handed in, so the parser needs no command table here. It answers 0 for a name it
  // does not know, and the parser drops that id.
  auto idOf = [&names](std::string_view name) {
    auto found = names.find(std::string(name));
    return found == names.end() ? 0 : found->second;
  };
  struct Case {
    const char* doneby;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"", {}},
      {"fire", {7}},
      {"fire|idle", {7, 21}},
      {"fire|nosuch|fold", {7, 96}},  // an unknown name has no id
      {"fire|fire|idle|", {7, 21}},   // repeats and empty names go
      {"||", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(board_text::parseExpected(c.doneby, idOf), c.ids) << c.doneby;
  }
  std::string many;
  for (int i = 0; i < 40; ++i) many += "n" + std::to_string(i) + "|";
  int next = 0;
  // A new id for each call, starting at 1 because 0 would mean unknown. With 40 different ids no
  // repeat is dropped, so the cap alone decides the size.
  auto fresh = [&next](std::string_view) { return ++next; };
  EXPECT_EQ(board_text::parseExpected(many, fresh).size(), board_text::kMaxExpected);
}

TEST(BoardText, MauBinhResultNeedsThreeParts) {
  // Dashes part the rows and colons the fields; the second field is kept, so "0:Sanh:x" gives
  // "Sanh".
  auto three = board_text::parseMauBinhResult("0:Sanh:x-1:Thu-2:Mau thau");
  ASSERT_TRUE(three);
  EXPECT_EQ(*three, (std::array<std::string, 3>{"Sanh", "Thu", "Mau thau"}));
  auto bare = board_text::parseMauBinhResult("a-b:c-d");
  ASSERT_TRUE(bare);
  // A part without a colon still counts as a part but yields an empty text.
  EXPECT_EQ(*bare, (std::array<std::string, 3>{"", "c", ""}));
  for (const char* text : {"", "a:b", "a:b-c:d", "a:b-c:d-e:f-g:h", "--"}) {
    EXPECT_FALSE(board_text::parseMauBinhResult(text)) << text;
  }
}

TEST(ResumeRule, TenSecondsAwayKeepTheConnection) {
  constexpr int kWrap = 1 << 30;
  struct Case {
    int pausedAt;
    int now;
    bool tooLong;
  };
  // Exactly 10000 ms is still short enough. Across the wrap the two stretches add up: 5000 + 4999
  // = 9999 keeps the connection, 5000 + 5001 = 10001 does not.
  const Case cases[] = {
      {1000, 1000, false},         {1000, 11000, false}, {1000, 11001, true},
      {kWrap - 5000, 4999, false},  // the millisecond count wrapped meanwhile
      {kWrap - 5000, 5001, true},  {0, kWrap - 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(board_rule::awayTooLong(c.pausedAt, c.now), c.tooLong)
        << c.pausedAt << " -> " << c.now;
  }
}

TEST(SoundQueue, EachNameSoundsOncePerFlush) {
  std::vector<std::string> played;
  sound_queue::clear();
  sound_queue::setPlayer([&played](const std::string& name) { played.push_back(name); });
  sound_queue::request("chip");
  sound_queue::request("fire_card");
  sound_queue::request("chip");
  sound_queue::request("mine", true, false);  // only for me, asked for another user
  sound_queue::request("", false, true);
  sound_queue::flush();
  EXPECT_EQ(played, (std::vector<std::string>{"chip", "fire_card"}));
  sound_queue::flush();
  EXPECT_EQ(played.size(), 2u) << "a flush empties the list";
  // The player holds a reference to the local list, so it must go before the list does.
  sound_queue::setPlayer(nullptr);
}

}  // namespace
