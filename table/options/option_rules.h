#pragma once

#include <string>
#include <utility>
#include <vector>

// What the table's option menu lists and which stake texts it takes, without a scene.
namespace option_rules {

// Option codes of the table's menu.
inline constexpr int kGuide = 14;  // the game guide (JSON request 40)
inline constexpr int kLeave = 18;
inline constexpr int kStake = 41;
inline constexpr int kPlayerCount = 42;
inline constexpr int kArenaJoin = 79;
inline constexpr int kPassword = 85;
inline constexpr int kStandUp = 91;
inline constexpr int kSettings = 101;
inline constexpr int kSitDown = 104;

// The menu's tag: 0 standing, 1000 seated, 1100 seated as boss.
int menuTag(bool seated, bool boss);

struct MenuState {
  bool arena = false;
  bool seated = false;
  bool boss = false;
  int game = 0;
  int roomLevel = 0;
  int style = 0;
};

// The items (text id, code) in the order shown.
std::vector<std::pair<int, int>> menuItems(const MenuState& state);

// The refusal of a stake text (text 247: empty, a non-digit, or more than 64 bits; text 246:
// above the own money), or 0 with the amount set.
int checkStake(const std::string& text, long long ownMoney, long long& amount);

// One entry of the send-card choice text ("target:id,id,...:cardKey", entries split by '-').
struct SendChoice {
  std::string entry;       // the whole entry, as sent back
  std::vector<int> cards;  // the card ids it shows
};

// The entries for that card key (every entry when cardKey is 0). Entries without exactly three
// fields, with a card id that is no number or with no cards are skipped and counted in
// `skipped`.
std::vector<SendChoice> sendChoices(const std::string& choices, int cardKey, int& skipped);

}  // namespace option_rules
