#pragma once

#include <cstddef>

// The arithmetic of voice lines, in seconds with fractions (a line of 2500 ms is 2.5 s long).
namespace voice {

// Silence kept after a line before the table says another.
inline constexpr double kSilence = 4.0;
// A seat says at most one line in this many seconds.
inline constexpr double kSeatPause = 10.0;
// A new ring starts every kRingStep seconds and grows for twice that.
inline constexpr float kRingStep = 0.375f;

// The index chosen among `count` lines at the game clock `now` (seconds): its milliseconds,
// taken in 64 bits, modulo count. 0 for a count of 0 or a clock that is negative or not finite.
size_t pickIndex(double now, size_t count);
// How long the table stays busy after a line of `duration` ms starts.
double busySeconds(int duration);
// Rings for a line of `duration` ms: one per 0.75 s of it, rounded up; 0 for none.
int ringCount(int duration);

}  // namespace voice
