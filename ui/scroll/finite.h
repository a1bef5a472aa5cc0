#pragma once

#include <cmath>

// Sizes and offsets from callers may be NaN or infinite; those count as 0.
inline float finiteOrZero(float x) {
  return std::isfinite(x) ? x : 0.0f;
}
