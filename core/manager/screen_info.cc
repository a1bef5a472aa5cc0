/*
 * Picks a view's design resolution by its longer side and computes its design scale.
 */
#include "core/manager/screen_info.h"

#include <algorithm>

const ScreenInfo& chooseScreenInfo(float width, float height) {
  return std::max(width, height) >= 900 ? kLargeScreen : kSmallScreen;
}

// A 1920 by 1080 view gives 768 / 1080, about 0.71; a square view uses its width.
float codeScaleFor(float width, float height) {
  return width > height ? 768 / height : 1280 / width;
}
