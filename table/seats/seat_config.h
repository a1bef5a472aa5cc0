#pragma once

#include "engine/math/geometry.h"

// One seat of a table layout, in design units converted to screen units by whoever fills it.
// The position is an offset from the table centre; the other offsets are relative to the seat.
struct SeatConfig {
  SeatConfig(int seatId, const engine::Vec2& position, const engine::Vec2& potOffset)
      : position(position), potOffset(potOffset), seatId(seatId) {}
  SeatConfig(int seatId, const engine::Vec2& position, const engine::Vec2& potOffset, bool top,
             const engine::Vec2& plusOffset, const engine::Vec2& extraOffset)
      : position(position),
        extraOffset(extraOffset),
        potOffset(potOffset),
        plusOffset(plusOffset),
        top(top),
        seatId(seatId) {}

  engine::Vec2 position;
  engine::Vec2 extraOffset;
  engine::Vec2 potOffset;
  engine::Vec2 plusOffset;
  bool top = false;  // the seat sits at the top edge of the table
  int seatId = 0;
};
