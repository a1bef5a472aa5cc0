#pragma once

#include <vector>

#include "engine/base/object.h"
#include "lobby/rooms/board_info.h"

class Settings;

// How the room screen orders a room's tables: by players seated or by stake first, the other
// key second, each ascending when its flag is true and descending when false. The choice is
// kept in the settings "bnumplayer", "bmoney" and "bid".
class SortManager {
 public:
  static constexpr int kPlayersButton = 0;
  static constexpr int kMoneyButton = 1;

  // Ties in both keys keep their order.
  void sort(std::vector<engine::Ref<BoardInfo>>& tables) const;

  // A tap on a sort button: the key already first flips its direction, the other becomes
  // first. Any other code changes nothing.
  void select(int button);

  void loadSort(const Settings& settings);
  void saveSort(Settings& settings) const;

  bool playersAscending() const { return players_; }
  bool moneyAscending() const { return money_; }
  bool playersFirst() const { return playersFirst_; }
  void setSort(bool playersAscending, bool moneyAscending, bool playersFirst) {
    players_ = playersAscending;
    money_ = moneyAscending;
    playersFirst_ = playersFirst;
  }

 private:
  bool players_ = false;
  bool money_ = true;
  bool playersFirst_ = false;
};
