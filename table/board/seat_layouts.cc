/*
 * Picks a table's seat records from fixed coordinates, first by game and then by maximum player
 * count. Two small builders turn the numbers into records: one fills in pot and plus offsets, the
 * other leaves both at zero. Each call builds a fresh vector, so a caller may change its copy
 * freely.
 */
#include "table/board/seat_layouts.h"

namespace {

constexpr int kXocDia = 12;

SeatLayout seat(int id, float x, float y, float potX, float potY, bool top, float plusX,
                float plusY) {
  return SeatLayout{id, engine::Vec2(x, y), engine::Vec2(potX, potY), top,
                    engine::Vec2(plusX, plusY)};
}

SeatLayout bare(int id, float x, float y, bool top) {
  return SeatLayout{id, engine::Vec2(x, y), engine::Vec2(), top, engine::Vec2()};
}

}  // namespace

std::vector<SeatLayout> seatLayouts(int gameId, int maxPlayers) {
  // Tested before the player counts, so a maximum of 5 or 9 here never picks a card layout.
  if (gameId == kXocDia) {
    std::vector<SeatLayout> seats = {bare(0, 0, 275, false), bare(7, 480, -170, false),
                                     bare(4, -480, 195, false), bare(6, -480, -170, false),
                                     bare(5, 480, 195, false)};
    if (maxPlayers == 9) {
      seats.push_back(bare(9, 230, 230, true));
      seats.push_back(bare(8, -230, 230, true));
      seats.push_back(bare(11, 480, 10, false));
      seats.push_back(bare(10, -480, 10, false));
    }
    return seats;
  }
  if (maxPlayers == 9) {
    // Pot offsets count from the seat: seat 4 at (510, -140) with (-120, 70) has its pot at (390,
    // -70). Seat ids are not list positions (index 1 is seat 11), so match on the seat field.
    return {seat(0, -260, -205, 0, 93, false, 0, 0),   seat(11, 0, -205, 0, 93, false, 0, 0),
            seat(7, 260, -205, 0, 93, false, 0, 0),    seat(4, 510, -140, -120, 70, false, -20, 20),
            seat(9, 505, 110, -120, -55, false, 0, 0), seat(8, 260, 215, 0, -93, true, 0, 30),
            seat(6, 0, 215, 0, -93, true, 0, 30),      seat(5, -260, 215, 0, -93, true, 0, 30),
            seat(10, -475, 85, 120, -55, false, 0, 0)};
  }
  if (maxPlayers == 5) {
    // Lieng and Poker keep the side seats' pots level with the seat.
    const float sideY = (gameId == 8 || gameId == 9) ? 0 : -110;
    return {seat(0, 0, -205, 0, 93, false, 0, 0), seat(7, 505, 0, -150, sideY, false, 0, 0),
            seat(4, 270, 215, -150, -40, true, 0, 30), seat(6, -270, 215, 150, -40, true, 0, 30),
            seat(5, -505, 0, 150, sideY, false, 0, 0)};
  }
  // Any maximum but 9 and 5 gets here, so 2, 3 or 6 gives just these two facing seats.
  std::vector<SeatLayout> seats = {seat(0, 0, -205, 0, 93, false, 0, 0),
                                   seat(1, 0, 215, 150, -40, true, 0, 30)};
  if (maxPlayers == 4) {
    seats.push_back(seat(2, 505, 0, -150, -70, false, 0, 0));
    seats.push_back(seat(3, -505, 0, 150, -70, false, 0, 0));
  }
  return seats;
}
