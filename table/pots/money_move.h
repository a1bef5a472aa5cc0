#pragma once

#include <string>

// What a money move (command 16) does, decided from its fields alone.
enum class MoneyMoveKind {
  kIgnore,      // another money type than the table's
  kToCentre,    // "des" is "dealer": pots give their chips to the centre pot
  kFromCentre,  // "src" is "dealer": the centre pot pays des
  kSeatToSeat,  // a coin flies from src (or the table centre) to des
};

struct MoneyMovePlan {
  MoneyMoveKind kind = MoneyMoveKind::kIgnore;
  bool fromAll = false;  // kToCentre: every seat's pot gives, not only src's
};

inline constexpr const char* kDealerName = "dealer";
inline constexpr const char* kAllName = "all";

MoneyMovePlan planMoneyMove(int moneyType, int tableMoneyType, const std::string& des,
                            const std::string& src);
