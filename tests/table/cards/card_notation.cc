#include "tests/table/cards/card_notation.h"

#include <sstream>

namespace cardtest {

namespace {
constexpr const char* kSuits = "scdh";
}

int keyOf(const std::string& card) {
  if (card.empty()) return 0;
  size_t suitAt = card.size() - 1;
  int suit = static_cast<int>(std::string(kSuits).find(card[suitAt])) + 1;
  return std::stoi(card.substr(0, suitAt)) * 10 + suit;
}

std::vector<int> keysOf(const std::string& cards) {
  std::vector<int> keys;
  std::istringstream in(cards);
  for (std::string card; in >> card;) keys.push_back(keyOf(card));
  return keys;
}

std::string nameOf(int key) {
  int suit = key % 10;
  if (key <= 0 || suit < 1 || suit > 4) return std::to_string(key);
  return std::to_string(key / 10) + kSuits[suit - 1];
}

std::string namesOf(const std::vector<int>& keys) {
  std::string out;
  for (int key : keys) {
    if (!out.empty()) out += ' ';
    out += nameOf(key);
  }
  return out;
}

}  // namespace cardtest
