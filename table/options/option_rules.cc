#include "table/options/option_rules.h"

#include <limits>

namespace option_rules {

namespace {

constexpr int kXocDia = 12;
constexpr int kArenaLevel = 3;
constexpr int kCountStyle = 4;
constexpr int kBadText = 247;
constexpr int kTooMuchText = 246;

}  // namespace

int menuTag(bool seated, bool boss) {
  if (!seated) return 0;
  return boss ? 1100 : 1000;
}

std::vector<std::pair<int, int>> menuItems(const MenuState& state) {
  std::vector<std::pair<int, int>> items;
  if (!state.arena) {
    items.emplace_back(234, kLeave);
    if (state.seated) {
      items.emplace_back(235, kStandUp);
    } else {
      items.emplace_back(236, kSitDown);
    }
    if (state.seated && state.boss && state.game != kXocDia && state.roomLevel != kArenaLevel) {
      items.emplace_back(249, kStake);
      items.emplace_back(47, kPassword);
      if (state.style == kCountStyle) items.emplace_back(245, kPlayerCount);
    } else if (state.roomLevel == kArenaLevel) {
      items.emplace_back(46, kArenaJoin);
    }
  }
  items.emplace_back(237, kSettings);
  items.emplace_back(238, kGuide);
  return items;
}

int checkStake(const std::string& text, long long ownMoney, long long& amount) {
  if (text.empty()) return kBadText;
  long long value = 0;
  constexpr long long kMax = std::numeric_limits<long long>::max();
  for (char c : text) {
    if (c < '0' || c > '9') return kBadText;
    const int digit = c - '0';
    if (value > (kMax - digit) / 10) return kBadText;
    value = value * 10 + digit;
  }
  if (ownMoney < value) return kTooMuchText;
  amount = value;
  return 0;
}

}  // namespace option_rules
