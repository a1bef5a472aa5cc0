#pragma once

#include <vector>

#include "engine/math/geometry.h"

// Where the seats of a table stand, per game and maximum number of players, in design units:
// the seat's offset from the table centre, where its pot sits relative to the seat, whether it
// sits at the top edge, and the offset of its plus button. Seat 0 is always the own seat; a
// Xoc Dia table (game 12) has no hands and no pots on its seats (zero offsets).
struct SeatLayout {
  int seat = 0;
  engine::Vec2 position;
  engine::Vec2 potOffset;
  bool top = false;
  engine::Vec2 plusOffset;
};

// The records in seat order of the layout: Xoc Dia keeps five seats, nine at a maximum of 9;
// card games use the 9-seat or 5-seat layout for those maximums, and otherwise seats 0 and 1,
// plus 2 and 3 at a maximum of 4.
std::vector<SeatLayout> seatLayouts(int gameId, int maxPlayers);
