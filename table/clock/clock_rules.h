#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"

// The turn clock's arithmetic, apart from its sprites.
namespace clock_rules {

enum Mode : int { kBar = 0, kRing = 1, kRingNumber = 2 };

// Where every mode ends; where each starts.
inline constexpr engine::Color3 kEndColor = engine::Color3::fromRgb(0xDA293A);
engine::Color3 startColor(int mode);

// The indicator's colour with a = remaining / total: the start colour while a > 0.5, then
// fading linearly to the end colour at a = 0 (components truncated to 0-255).
engine::Color3 colorAt(const engine::Color3& start, const engine::Color3& end, float a);

// The number label's text for s whole seconds left of a total: "%d" in mode 2, "( %d/%ds )"
// in mode 0, nothing in mode 1.
std::string clockText(int mode, int seconds, float total);

// While blinking (remaining < -10): whether the indicator shows, changing every half second.
bool blinkShown(float remaining);

// A clock time "remaining/total" in milliseconds, as seconds. False, with nothing set, unless
// it is two integers with a total above 0; the remaining time is held to [0, total].
bool parseClockTime(std::string_view text, float& remaining, float& total);

}  // namespace clock_rules
