/*
 * Converts between offsets and pages by comparing page centres with the view's centre, and uses
 * that to pick the page a release settles on.
 */
#include "ui/scroll/page_snap.h"

#include <algorithm>
#include <cmath>

float effectivePageWidth(float pageWidth, float viewWidth) {
  return pageWidth > 0 ? pageWidth : viewWidth;
}

float pageContentLength(int pageCount, float pageWidth) {
  if (pageCount <= 0 || !(pageWidth > 0) || !std::isfinite(pageWidth)) return 0;
  return static_cast<float>(pageCount) * std::trunc(pageWidth);
}

PagePosition pageAt(float offset, float viewWidth, float pageWidth, int pageCount) {
  if (pageCount <= 0 || !(pageWidth > 0)) return {0, 0};
  const float centre = offset + viewWidth / 2;
  const float raw = centre / pageWidth;
  if (!std::isfinite(raw)) return {0, 0};
  // Clamped while still a float, since converting a value beyond int's range is undefined.
  const int index = static_cast<int>(std::clamp(raw, 0.0f, static_cast<float>(pageCount - 1)));
  // With view and pages 100 wide, offset 130 puts the centre at 180: page 1, fraction (150 - 180)
  // / 100 = -0.3.
  return {index, ((static_cast<float>(index) + 0.5f) * pageWidth - centre) / pageWidth};
}

float pageOffset(int index, float viewWidth, float pageWidth, int pageCount) {
  if (pageCount <= 0 || !(pageWidth > 0)) return 0;
  const int page = std::clamp(index, 0, pageCount - 1);
  return (static_cast<float>(page) + 0.5f) * pageWidth - viewWidth / 2;
}

std::optional<int> pageSnapTarget(const PageRelease& release) {
  if (release.pageCount <= 0) return std::nullopt;
  const PagePosition at =
      pageAt(release.offset, release.viewWidth, release.pageWidth, release.pageCount);
  const int current = at.index;
  int target = current;
  if (release.speed < -release.threshold) {
    // If the drag already brought an earlier page under the centre, a backward fling stays on it;
    // the forward case mirrors this, so 2 dragged to 3 stays 3.
    target = current >= release.pageAtDown ? current - 1 : current;
  } else if (release.speed > release.threshold) {
    target = release.pageAtDown >= current ? current + 1 : current;
  } else if (at.fraction > 0.5f) {
    target = current - 1;
  } else if (at.fraction < -0.5f) {
    target = current + 1;
  }
  return std::clamp(target, 0, release.pageCount - 1);
}
