#pragma once

#include <optional>

#include "engine/base/object.h"

class Packet;

// One table of a room's table list (a child of reply 11).
class BoardInfo : public engine::Object {
 public:
  // The most seats a table draws (style 9); a seated count is kept within [0, kMaxSeats].
  static constexpr int kMaxSeats = 9;

  // A new autoreleased table read from the row: "bid", "bstyle", "bmoney" (64-bit, kept whole),
  // "bnumplayer" and "bmaxplayer" (default: the style). Null for a table id outside 0 to 32767,
  // which could only join a table the player never tapped.
  static BoardInfo* create(const Packet& row);
  static BoardInfo* create(short id, signed char style, long long money, int players,
                           signed char seats);

  short getBoardID() const { return id_; }
  signed char getBoardStyle() const { return style_; }
  long long getBoardMoney() const { return money_; }
  int getNumPlayer() const { return players_; }
  signed char getMaxPlayer() const { return seats_; }

 private:
  short id_ = 0;
  signed char style_ = 0;
  long long money_ = 0;
  int players_ = 0;
  signed char seats_ = 0;
};
