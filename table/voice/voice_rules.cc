#include "table/voice/voice_rules.h"

#include <cmath>
#include <cstdint>

namespace voice {

size_t pickIndex(double now, size_t count) {
  const double ms = std::floor(now * 1000);
  // Beyond 2^62 ms the clock is not a clock any more.
  if (count == 0 || !(ms >= 0 && ms < 4.6e18)) return 0;
  return static_cast<size_t>(static_cast<std::int64_t>(ms) % static_cast<std::int64_t>(count));
}

double busySeconds(int duration) {
  return (duration + kSilence * 1000) / 1000;
}

int ringCount(int duration) {
  if (duration <= 0) return 0;
  return static_cast<int>(std::ceil(duration / 1000.0 / (2 * kRingStep)));
}

}  // namespace voice
