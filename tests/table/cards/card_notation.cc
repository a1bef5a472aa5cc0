/*
 * Turns hands written as rank and suit into numeric keys and back, and builds card-list texts from
 * them. A key is ten times the rank plus the suit digit, and both directions take that digit from
 * the order of one suit string. For a list, the text is cut into pieces, groups and cards, and
 * each card becomes an id followed by six flag characters. No state is kept between calls.
 */
#include "tests/table/cards/card_notation.h"

#include <sstream>

namespace cardtest {

namespace {
constexpr const char* kSuits = "scdh";
}

int keyOf(const std::string& card) {
  if (card.empty()) return 0;
  size_t suitAt = card.size() - 1;
  // An unknown suit letter gives npos, which becomes -1 in the cast, so the suit digit is 0: "30"
  // yields the key 30.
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

namespace {

std::string token(std::string card) {
  int type = 0;
  bool visible = true;
  bool faceUp = true;
  if (size_t plus = card.find('+'); plus != std::string::npos) {
    type = std::stoi(card.substr(plus + 1));
    card.resize(plus);
  }
  // The type suffix is already cut off, so the marks are last and may stand in either order:
  // "5s*~+2" gives "51000002".
  while (!card.empty() && (card.back() == '*' || card.back() == '~')) {
    (card.back() == '*' ? faceUp : visible) = false;
    card.pop_back();
  }
  std::string id = card == "-" ? "" : std::to_string(keyOf(card));
  return id + "0" + (visible ? "1" : "0") + "0" + (faceUp ? "1" : "0") + "0" + std::to_string(type);
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

}  // namespace

std::string wire(const std::string& pieces) {
  std::string out;
  for (const std::string& piece : split(pieces, ';')) {
    std::istringstream in(piece);
    std::string layer;
    in >> layer;
    std::string rest;
    std::getline(in, rest);
    std::string groups;
    for (const std::string& group : split(rest, '|')) {
      size_t colon = group.find(':');
      std::istringstream digit(group.substr(0, colon));
      std::string g;
      digit >> g;
      std::string tokens;
      for (const std::string& card : split(group.substr(colon + 1), ' ')) {
        // The blank after the colon or a doubled blank leaves an empty part, which is no card.
        if (card.empty()) continue;
        tokens += (tokens.empty() ? "" : ",") + token(card);
      }
      groups += (groups.empty() ? "" : "#") + g + ":" + tokens;
    }
    out += (out.empty() ? "" : "-") + layer + "00" + groups;
  }
  return out;
}

}  // namespace cardtest
