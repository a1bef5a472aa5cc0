#pragma once

#include <string>
#include <string_view>
#include <vector>

// The play condition the server sends with each turn, and the check of a selection against it.
// Pure functions over rank keys: nothing here touches a sprite or the table.
//
// Condition text (numbers read as atoi reads them, bounded; a missing field reads 0):
//   ""                      any valid combination whose highest key is below 0xFFFFFF
//   "include:<id>:<limit>"  the play holds the card keyed v = v2 = id and is any valid
//                           combination whose highest key is below limit
//   "exactly:<id>"          the play is that one card
//   "<name>:<min>:<max>,…"  one of the listed combinations, its highest key in [min, max]
// The names are compared whole: BO, SANH, TU, SANH2, 3DT, 4DT, BO2; other items are passed over.
namespace rules {

// The two rank keys of one selected card (0 and 0 for a card without a table entry).
struct CardKeys {
  int v = 0;
  int v2 = 0;
};

enum class Combination { kNone, kBo, kSanh, kTu, kSanh2, kThreePairs, kFourPairs, kBo2 };

struct ConditionItem {
  Combination combination = Combination::kNone;
  int min = 0;
  int max = 0;
};

struct Condition {
  enum class Kind { kAny, kInclude, kExactly, kList };
  Kind kind = Kind::kAny;
  int id = 0;                        // kInclude, kExactly
  int bound = 0;                     // kAny and kInclude: the highest key must be below it
  std::vector<ConditionItem> items;  // kList, in text order (unknown names kept as kNone)
  // What a careful reader would call malformed, one line each; the text is still read as above.
  std::vector<std::string> problems;
};

inline constexpr int kAnyBound = 0xFFFFFF;

Condition parseCondition(std::string_view text);

// The sorted keys that make the play (the v keys or the v2 keys), or an empty list when the
// play is refused. len is the number of cards of the play to beat (0: a free lead). An empty
// selection is refused.
std::vector<int> checkCondition(const Condition& condition, int len,
                                const std::vector<CardKeys>& cards);
std::vector<int> checkCondition(std::string_view condition, int len,
                                const std::vector<CardKeys>& cards);

}  // namespace rules
