/*
 * Sorts a money move by money type first, then des before src, so "dealer" on both sides means to
 * the centre.
 */
#include "table/pots/money_move.h"

MoneyMovePlan planMoneyMove(int moneyType, int tableMoneyType, const std::string& des,
                            const std::string& src) {
  if (moneyType != tableMoneyType) return {};
  if (des == kDealerName) return {MoneyMoveKind::kToCentre, src == kAllName};
  if (src == kDealerName) return {MoneyMoveKind::kFromCentre, false};
  return {MoneyMoveKind::kSeatToSeat, false};
}
