#pragma once

#include <vector>

// Where a table item draws its seat markers: the seats a table style uses, in the order they
// fill, and each seat's offset from the table's centre (design units) with its image number.
namespace rooms {

struct SeatSpot {
  float x;
  float y;
  int image;
};

// Styles 2, 4, 5 and 9 have markers; any other style none.
const std::vector<int>& seatsOfStyle(int style);
// Seat 0 to 8; any other seat the centre with image 0.
SeatSpot seatSpot(int seat);

}  // namespace rooms
