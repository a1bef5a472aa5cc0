#pragma once

#include <string>

// Money amounts are 64-bit counts of the game currency, shown in the Vietnamese style: "."
// between thousands, "," before decimals, K, M and B for thousands, millions and billions.

// The amount in full with "." every three digits, shortened by whole thousands (K, M, then B)
// while it still has `digits` or more digits. 999 or less (every negative amount included) is
// the plain decimal number. `digits` below 3 counts as 3, so a shortened amount never reads 0;
// from 19 up no amount is shortened.
std::string formatMoney(long long value, int digits);

// A short amount: below 1,000 the plain number (negatives included); then thousands ("1,5K",
// "12,345K") and from a million on millions with at most three decimals ("2M", "1,234M"), the
// decimals truncated and their trailing zeros dropped.
std::string formatShortMoney(long long value);
