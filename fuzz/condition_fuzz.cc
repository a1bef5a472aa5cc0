// The server's play condition through the parser and the check. The first line is the
// condition; each further byte pair is one selected card (its keys, rank × 10 + suit digit), and
// a leading digit of the second line is the length of the play to beat. Any bytes give a verdict:
// the refusal, the one named card, or every selected card's v keys or v2 keys, sorted.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "table/cards/rules/condition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t newline = input.find('\n');
  std::string_view condition = input.substr(0, newline);
  std::string_view rest = newline == std::string_view::npos ? "" : input.substr(newline + 1);
  int len = 0;
  if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') {
    len = rest[0] - '0';
    rest.remove_prefix(1);
  }
  std::vector<rules::CardKeys> cards;
  for (size_t i = 0; i + 1 < rest.size() && cards.size() < 20; i += 2) {
    cards.push_back({static_cast<unsigned char>(rest[i]), static_cast<unsigned char>(rest[i + 1])});
  }

  rules::Condition parsed = rules::parseCondition(condition);
  std::vector<int> verdict = rules::checkCondition(parsed, len, cards);
  if (verdict != rules::checkCondition(condition, len, cards)) std::abort();
  if (verdict.empty()) return 0;
  if (cards.empty()) std::abort();
  if (parsed.kind == rules::Condition::Kind::kExactly) {
    if (cards.size() != 1 || verdict.size() != 1 || verdict[0] != parsed.id) std::abort();
    return 0;
  }
  std::vector<int> a;
  std::vector<int> b;
  for (const rules::CardKeys& card : cards) {
    a.push_back(card.v);
    b.push_back(card.v2);
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  if (verdict != a && verdict != b) std::abort();
  return 0;
}
