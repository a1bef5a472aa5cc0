#pragma once

class Packet;

// What the lobby asks of the table screen without including table/: a join reply (command 13,
// code 0) that arrives while the table screen is current lays that table out again, instead of
// opening a second table screen. The table screen implements it.
class BoardScreenPort {
 public:
  virtual void initBoard(Packet* join) = 0;

 protected:
  ~BoardScreenPort() = default;
};
