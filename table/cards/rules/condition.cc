/*
 * Reads a turn's condition text into a Condition and tests a selection's rank keys against it.
 * parseCondition picks the kind from the start of the text and never rejects anything: oddities go
 * into problems and reading goes on. checkCondition settles the single-card kind directly; for the
 * others it sorts the v keys and the v2 keys into two lists and tries shapes on them. The list
 * that matched is returned, so the caller also learns which keys made the play.
 */
#include "table/cards/rules/condition.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/data/leading_integer.h"
#include "table/cards/rules/shapes.h"

namespace rules {

namespace {

constexpr std::string_view kInclude = "include";
constexpr std::string_view kExactly = "exactly";

constexpr std::array<std::pair<std::string_view, Combination>, 7> kNames = {{
    {"BO", Combination::kBo},
    {"SANH", Combination::kSanh},
    {"TU", Combination::kTu},
    {"SANH2", Combination::kSanh2},
    {"3DT", Combination::kThreePairs},
    {"4DT", Combination::kFourPairs},
    {"BO2", Combination::kBo2},
}};

bool isSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Decides only whether a problem is noted; the value itself comes from leadingInteger. Text such
// as "12x" passes, since just the first character after blanks and a sign is looked at.
bool startsWithNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// The ':'-separated fields of text.
std::vector<std::string_view> fields(std::string_view text) {
  // The result has at least one field, even for empty text, so callers may read parts[0]
  // unchecked. "BO::90" gives three fields, the middle one empty.
  std::vector<std::string_view> out;
  size_t from = 0;
  for (;;) {
    size_t colon = text.find(':', from);
    out.push_back(text.substr(from, colon == std::string_view::npos ? colon : colon - from));
    if (colon == std::string_view::npos) return out;
    from = colon + 1;
  }
}

// Field i read as a number; a missing or non-numeric field reads 0 and is noted.
int numberField(const std::vector<std::string_view>& parts, size_t i, std::string_view what,
                std::string_view whole, std::vector<std::string>& problems) {
  if (i >= parts.size()) {
    problems.push_back("'" + std::string(whole) + "' has no " + std::string(what) + ", read 0");
    return 0;
  }
  if (!startsWithNumber(parts[i])) {
    problems.push_back("'" + std::string(whole) + "': " + std::string(what) +
                       " is not a number, read 0");
  }
  return entry::leadingInteger<int>(parts[i]);
}

Combination combinationNamed(std::string_view name) {
  for (const auto& [text, combination] : kNames) {
    if (text == name) return combination;
  }
  return Combination::kNone;
}

// A len of 0 is a free lead and allows any size; otherwise the play must have as many cards as the
// one to beat.
bool withinLen(int len, size_t n) {
  return len == 0 || n == static_cast<size_t>(len);
}
// On a free lead a straight needs three cards, because isConsecutive alone accepts one or two.
bool straightLen(int len, size_t n) {
  return len == 0 ? n >= 3 : n == static_cast<size_t>(len);
}

// isPair means all keys share one rank, so it also lets through a single card and three of a kind.
// The size test keeps two neighbouring ranks from counting as a straight.
bool anyCombination(const std::vector<int>& keys) {
  return isPair(keys) || (keys.size() >= 3 && isConsecutive(keys)) || isFoursome(keys) ||
         isFourSuccessive(keys) || isTripleSuccessive(keys);
}

// Both lists must be sorted and not empty, as back() is taken as the highest key. For BO with
// range 50 to 90 and len 2, the keys 81 and 83 pass: 83 is in range and both have rank 8.
bool passes(const ConditionItem& item, int len, const std::vector<int>& a,
            const std::vector<int>& b) {
  size_t n = a.size();
  auto within = [&](const std::vector<int>& keys) {
    return item.min <= keys.back() && keys.back() <= item.max;
  };
  switch (item.combination) {
    case Combination::kBo:
      return withinLen(len, n) && within(a) && isPair(a);
    case Combination::kSanh:
      return straightLen(len, n) && within(a) && isConsecutive(a);
    // Ignores len, as do the two pair runs below: these shapes fix their own size, so they can
    // answer a play with a different number of cards.
    case Combination::kTu:
      return within(a) && isFoursome(a);
    case Combination::kSanh2:
      return straightLen(len, n) && within(b) && isConsecutive(b);
    case Combination::kThreePairs:
      return within(a) && isTripleSuccessive(a);
    case Combination::kFourPairs:
      return within(a) && isFourSuccessive(a);
    case Combination::kBo2:
      return withinLen(len, n) && within(b) && isPair(b);
    case Combination::kNone:
      return false;
  }
  return false;
}

bool usesV2(Combination combination) {
  return combination == Combination::kSanh2 || combination == Combination::kBo2;
}

}  // namespace

Condition parseCondition(std::string_view text) {
  Condition condition;
  // The kind starts as kAny, so empty text only needs its bound set.
  if (text.empty()) {
    condition.bound = kAnyBound;
    return condition;
  }
  // Only the prefix is compared, so any text beginning with this word is read as this kind and not
  // as a list.
  if (text.substr(0, kInclude.size()) == kInclude) {
    auto parts = fields(text);
    condition.kind = Condition::Kind::kInclude;
    condition.id = numberField(parts, 1, "card id", text, condition.problems);
    condition.bound = numberField(parts, 2, "limit", text, condition.problems);
    return condition;
  }
  if (text.substr(0, kExactly.size()) == kExactly) {
    auto parts = fields(text);
    condition.kind = Condition::Kind::kExactly;
    condition.id = numberField(parts, 1, "card id", text, condition.problems);
    return condition;
  }
  condition.kind = Condition::Kind::kList;
  size_t from = 0;
  for (;;) {
    size_t comma = text.find(',', from);
    std::string_view item =
        text.substr(from, comma == std::string_view::npos ? comma : comma - from);
    auto parts = fields(item);
    ConditionItem parsed;
    parsed.combination = combinationNamed(parts[0]);
    if (parsed.combination == Combination::kNone) {
      condition.problems.push_back("'" + std::string(item) + "' names no combination, passed over");
    } else {
      parsed.min = numberField(parts, 1, "minimum", item, condition.problems);
      parsed.max = numberField(parts, 2, "maximum", item, condition.problems);
    }
    // Unknown names are stored too; passes refuses kNone, so they never match. A trailing comma
    // likewise adds an empty item and a problem line.
    condition.items.push_back(parsed);
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return condition;
}

std::vector<int> checkCondition(const Condition& condition, int len,
                                const std::vector<CardKeys>& cards) {
  if (cards.empty()) return {};
  auto hasCard = [&](int id) {
    return std::any_of(cards.begin(), cards.end(),
                       [id](const CardKeys& k) { return k.v == id && k.v2 == id; });
  };
  switch (condition.kind) {
    case Condition::Kind::kExactly:
      // Returns the id itself; neither len nor any shape plays a part.
      if (cards.size() == 1 && hasCard(condition.id)) return {condition.id};
      return {};
    // Holding the card is only the first half: the selection must still pass the bound and shape
    // tests at the end.
    case Condition::Kind::kInclude:
      if (!hasCard(condition.id)) return {};
      break;
    case Condition::Kind::kAny:
    case Condition::Kind::kList:
      break;
  }
  std::vector<int> a;
  std::vector<int> b;
  a.reserve(cards.size());
  b.reserve(cards.size());
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    a.push_back(it->v);
    b.push_back(it->v2);
  }
  // The lists are sorted separately, so the same index in a and b may belong to different cards.
  insertionSort(a, 0, static_cast<int>(a.size()));
  insertionSort(b, 0, static_cast<int>(b.size()));

  if (condition.kind == Condition::Kind::kList) {
    // The first item that passes wins, so the order in the text decides whether v or v2 keys come
    // back when several would match.
    for (const ConditionItem& item : condition.items) {
      if (passes(item, len, a, b)) return usesV2(item.combination) ? b : a;
    }
    return {};
  }
  // The v keys are preferred and v2 is tried only if they fail. The bound is exclusive, unlike a
  // list item's maximum: with a bound of 130 a highest key of 129 passes and 130 does not.
  if (a.back() < condition.bound && anyCombination(a)) return a;
  if (b.back() < condition.bound && anyCombination(b)) return b;
  return {};
}

// Parses on each call and drops the problems; a caller with many checks per condition should parse
// once and use the other form.
std::vector<int> checkCondition(std::string_view condition, int len,
                                const std::vector<CardKeys>& cards) {
  return checkCondition(parseCondition(condition), len, cards);
}

}  // namespace rules
