/*
 * Orders tables by two keys and keeps the player's choice of order. Two flags hold each key's
 * direction and a third says which key leads; select changes them, sort reads them, and loadSort
 * and saveSort carry them to and from the settings. select doesn't save, so a choice lasts only if
 * saveSort follows.
 */
#include "lobby/rooms/sort_manager.h"

#include <algorithm>

#include "core/config/settings.h"
#include "core/config/settings_keys.h"

namespace {

// -1, 0 or 1 as a comes before, ties with or comes after b in a key sorted ascending when up.
template <typename T>
int order(T a, T b, bool up) {
  // Equality must be settled first: when descending, the next line would return -1 for equal
  // values both ways round, which std::stable_sort does not allow.
  if (a == b) return 0;
  // For 5 against 3 descending, 5 < 3 is false and equals up, giving -1: 5 comes first.
  return (a < b) == up ? -1 : 1;
}

}  // namespace

void SortManager::sort(std::vector<engine::Ref<BoardInfo>>& tables) const {
  std::stable_sort(tables.begin(), tables.end(),
                   [this](const engine::Ref<BoardInfo>& a, const engine::Ref<BoardInfo>& b) {
                     const int players = order(a->getNumPlayer(), b->getNumPlayer(), players_);
                     const int money = order(a->getBoardMoney(), b->getBoardMoney(), money_);
                     const int first = playersFirst_ ? players : money;
                     // The second key decides only a tie. With the default flags, two tables of
                     // stake 100 with 2 and 4 players put the one with 4 first.
                     return (first != 0 ? first : (playersFirst_ ? money : players)) < 0;
                   });
}

void SortManager::select(int button) {
  if (button == kPlayersButton) {
    // Only a tap on the key already leading flips it. From the defaults, a first tap here makes
    // players lead, still descending; a second makes it ascending.
    if (playersFirst_) players_ = !players_;
    playersFirst_ = true;
  } else if (button == kMoneyButton) {
    if (!playersFirst_) money_ = !money_;
    playersFirst_ = false;
  }
}

void SortManager::loadSort(const Settings& settings) {
  players_ = settings.getBool(settings_key::kSortByPlayers, false);
  money_ = settings.getBool(settings_key::kSortByMoney, true);
  // This key holds which sort key leads, not an id. The defaults match the members' initial
  // values.
  playersFirst_ = settings.getBool(settings_key::kSortById, false);
}

void SortManager::saveSort(Settings& settings) const {
  settings.setBool(settings_key::kSortByPlayers, players_);
  settings.setBool(settings_key::kSortByMoney, money_);
  settings.setBool(settings_key::kSortById, playersFirst_);
}
