#include "core/text/money_format.h"

#include <algorithm>
#include <cstdio>

namespace {

// value >= 0; "." before every group of three digits counted from the right.
std::string grouped(long long value) {
  std::string digits = std::to_string(value);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace

std::string formatMoney(long long value, int digits) {
  if (value <= 999) return std::to_string(value);
  const char* suffix = "";
  // 10^19 lies beyond the range of the type: nothing reaches it.
  if (digits < 19) {
    // A limit below 1000 would let a quotient under 1000 be divided again, down to "0M".
    long long limit = 1;
    for (int i = std::max(digits, 3); i > 0; --i) limit *= 10;
    static const char* const kSuffixes[] = {"K", "M", "B"};
    for (const char* next : kSuffixes) {
      if (value < limit) break;
      value /= 1000;
      suffix = next;
    }
  }
  return grouped(value) + suffix;
}

std::string formatShortMoney(long long value) {
  if (value < 1000) return std::to_string(value);
  long long whole;
  long long rest;  // the three decimals that are shown
  const char* suffix;
  if (value < 1000000) {
    whole = value / 1000;
    rest = value % 1000;
    suffix = "K";
  } else {
    whole = value / 1000000;
    rest = value % 1000000 / 1000;
    suffix = "M";
  }
  char decimals[8];
  std::snprintf(decimals, sizeof decimals, "%03lld", rest);
  std::string kept = decimals;
  while (!kept.empty() && kept.back() == '0') kept.pop_back();
  std::string out = std::to_string(whole);
  if (!kept.empty()) out += "," + kept;
  return out + suffix;
}
