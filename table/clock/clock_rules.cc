/*
 * Holds the pure calculations behind the clock: colours, label text, blinking and the reading of a
 * time from text. None of them keeps state between calls.
 */
#include "table/clock/clock_rules.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace clock_rules {

engine::Color3 startColor(int mode) {
  switch (mode) {
    case kRing:
      return engine::Color3::fromRgb(0x99FF66);
    case kRingNumber:
      return engine::Color3::fromRgb(0xDA293A);
    default:
      return engine::Color3::fromRgb(0x229723);
  }
}

namespace {

uint8_t mix(uint8_t from, uint8_t to, float k) {
  const float value = static_cast<float>(from) + (static_cast<float>(to) - from) * k;
  // Bounds are checked before the cast, as converting an out-of-range float to uint8_t is
  // undefined; the negated test also catches NaN.
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  return static_cast<uint8_t>(value);
}

}  // namespace

engine::Color3 colorAt(const engine::Color3& start, const engine::Color3& end, float a) {
  if (a > 0.5f) return start;
  // Past the end (the frame the time runs out) the colour stays the end colour.
  const float k = a > 0 ? (0.5f - a) * 2 : 1;
  // At a = 0.25, k is 0.5, so a component going from 0 to 255 gives 127.5, stored as 127.
  return engine::Color3(mix(start.r, end.r, k), mix(start.g, end.g, k), mix(start.b, end.b, k));
}

std::string clockText(int mode, int seconds, float total) {
  char text[48];
  if (mode == kRingNumber) {
    std::snprintf(text, sizeof text, "%d", seconds);
  } else if (mode == kBar) {
    std::snprintf(text, sizeof text, "( %d/%ds )", seconds, static_cast<int>(total));
  } else {
    return "";
  }
  return text;
}

bool blinkShown(float remaining) {
  // The cast cuts toward zero: -10.6 gives -21, odd, so hidden; -11.2 gives -22, even, so shown.
  const long long half = static_cast<long long>(remaining * 2);
  return 1 - (half & 1) != 0;
}

namespace {

bool parseInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Both tests are needed: from_chars stops at the first character that is no digit, so "12x"
  // parses but leaves ptr short of the end.
  return error == std::errc() && ptr == end;
}

}  // namespace

bool parseClockTime(std::string_view text, float& remaining, float& total) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  int left = 0;
  int whole = 0;
  if (!parseInt(text.substr(0, slash), left) || !parseInt(text.substr(slash + 1), whole)) {
    return false;
  }
  if (whole <= 0) return false;
  total = static_cast<float>(whole) / 1000.0f;
  // "25000/20000" gives 20 seconds left of 20.
  remaining = static_cast<float>(left < 0 ? 0 : left > whole ? whole : left) / 1000.0f;
  return true;
}

}  // namespace clock_rules
