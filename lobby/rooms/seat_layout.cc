/*
 * Maps a table style to seat numbers, and each seat number to an offset and image, from constant
 * tables. The numbers seatsOfStyle returns are valid arguments for seatSpot.
 */
#include "lobby/rooms/seat_layout.h"

#include <array>
#include <cstddef>

namespace rooms {

const std::vector<int>& seatsOfStyle(int style) {
  // Static because the function returns references to these lists, so a caller's reference
  // outlives the call, kNone's included.
  static const std::vector<int> kTwo = {0, 4};
  static const std::vector<int> kFour = {1, 4, 5, 8};
  static const std::vector<int> kFive = {1, 4, 5, 8, 0};
  static const std::vector<int> kNine = {2, 6, 7, 3, 1, 4, 5, 8, 0};
  static const std::vector<int> kNone;
  switch (style) {
    case 2:
      return kTwo;
    case 4:
      return kFour;
    case 5:
      return kFive;
    case 9:
      return kNine;
    default:
      return kNone;
  }
}

SeatSpot seatSpot(int seat) {
  // The position in the array is the seat number, so rows can't be reordered. Seats n and 9 - n
  // mirror each other: 2 is at x 82, 7 at x -82.
  static constexpr std::array<SeatSpot, 9> kSpots = {{{0, -50, 8},
                                                      {45, -45, 6},
                                                      {82, -20, 9},
                                                      {75, 30, 5},
                                                      {25, 50, 2},
                                                      {-25, 50, 1},
                                                      {-75, 30, 4},
                                                      {-82, -20, 3},
                                                      {-45, -45, 7}}};
  // Checked before the cast, which would turn -1 into a huge index.
  if (seat < 0 || seat >= static_cast<int>(kSpots.size())) return {0, 0, 0};
  return kSpots[static_cast<size_t>(seat)];
}

}  // namespace rooms
