/*
 * Holds the option menu's decisions and text parsing as plain functions without shared state:
 * callers pass in values and get back lists, codes or refusal text ids. The stake check and the
 * send-card parser read their input strictly, so a partly numeric text is refused rather than cut
 * short.
 */
#include "table/options/option_rules.h"

#include <charconv>
#include <limits>
#include <string_view>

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
    // A boss seated at level 4, game 1, style 4 gets the codes 18, 91, 41, 85, 42, 101, 14 in that
    // order. At level 3 the join item appears instead, seated or not.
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
    // Tests before multiplying, since signed overflow is undefined. After 922337203685477580 a
    // final 7 still fits, but an 8 is refused.
    if (value > (kMax - digit) / 10) return kBadText;
    value = value * 10 + digit;
  }
  if (ownMoney < value) return kTooMuchText;
  amount = value;
  return 0;
}

namespace {

// Yields at least one part and keeps empty ones, so "a::b" gives three. The parts are views into
// the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool toInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12a" fails although from_chars reads 12 from it.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::vector<SendChoice> sendChoices(const std::string& choices, int cardKey, int& skipped) {
  std::vector<SendChoice> found;
  skipped = 0;
  if (choices.empty()) return found;
  for (std::string_view entry : split(choices, '-')) {
    const std::vector<std::string_view> fields = split(entry, ':');
    int key = 0;
    if (fields.size() != 3 || !toInt(fields[2], key)) {
      ++skipped;
      continue;
    }
    // The entry is copied because the view points into the caller's string.
    SendChoice choice{std::string(entry), {}};
    bool good = !fields[1].empty();
    for (std::string_view id : good ? split(fields[1], ',') : std::vector<std::string_view>{}) {
      int card = 0;
      if (!toInt(id, card)) good = false;
      choice.cards.push_back(card);
    }
    if (!good) {
      ++skipped;
      continue;
    }
    // The key filter comes last, so a malformed entry counts as skipped even under another key.
    // With key 7, "u:3,4:7-v:5:8" keeps only the first entry.
    if (cardKey == 0 || key == cardKey) found.push_back(std::move(choice));
  }
  return found;
}

}  // namespace option_rules
