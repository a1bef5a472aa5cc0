/*
 * Connects card objects to the pure rules over rank keys. setCondition parses the turn's text once
 * and keeps the result; checkCondition reads both keys of each selected card's config and passes
 * them on with the stored length. Condition and length are set separately, so both must be current
 * before a check. The static helpers work on their arguments alone.
 */
#include "table/cards/card_validator.h"

#include <algorithm>

#include "core/trace/trace.h"
#include "table/cards/card.h"
#include "table/cards/rules/shapes.h"

namespace {

rules::CardKeys keysOf(const Card* card) {
  const CardConfig* config = card ? card->getConfig() : nullptr;
  return config ? rules::CardKeys{config->v, config->v2} : rules::CardKeys{};
}

}  // namespace

void CardValidator::setCondition(const std::string& condition) {
  condition_ = condition;
  parsed_ = rules::parseCondition(condition);
  for (const std::string& problem : parsed_.problems) trace::emit("cards", "condition " + problem);
}

std::vector<int> CardValidator::checkCondition(const std::vector<Card*>& cards) const {
  if (cards.empty()) return {};
  std::vector<rules::CardKeys> keys;
  keys.reserve(cards.size());
  for (const Card* card : cards) keys.push_back(keysOf(card));
  return rules::checkCondition(parsed_, len_, keys);
}

void CardValidator::getKeys(bool useV, const std::vector<Card*>& cards, std::vector<int>& out) {
  getKeys(useV, cards, 0, static_cast<int>(cards.size()), out);
}

void CardValidator::getKeys(bool useV, const std::vector<Card*>& cards, int start, int count,
                            std::vector<int>& out) {
  // 64-bit arithmetic keeps start + count from overflowing. With ten cards, start = -2 and count =
  // 5, begin is 0 and end is 3: the two positions before the list are lost, not made up at the
  // end.
  long long begin = std::max(start, 0);
  long long end = std::min<long long>(static_cast<long long>(cards.size()),
                                      static_cast<long long>(start) + std::max(count, 0));
  int first = static_cast<int>(out.size());
  for (long long i = end - 1; i >= begin; --i) {
    rules::CardKeys keys = keysOf(cards[i]);
    out.push_back(useV ? keys.v : keys.v2);
  }
  // Sorts only the appended tail; keys the caller already had in out keep their places.
  rules::insertionSort(out, first, static_cast<int>(out.size()) - first);
}

void CardValidator::insertionSort(std::vector<int>& keys, int start, int count) {
  rules::insertionSort(keys, start, count);
}

bool CardValidator::findCard(const std::vector<Card*>& cards, int id) {
  return std::any_of(cards.begin(), cards.end(), [id](const Card* card) {
    rules::CardKeys keys = keysOf(card);
    return keys.v == id && keys.v2 == id;
  });
}
