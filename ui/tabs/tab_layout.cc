/*
 * Computes tab widths and centres from plain numbers, without touching nodes: widths are settled
 * first, then the row is placed from the left, and placed a second time if it must be centred.
 */
#include "ui/tabs/tab_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/scroll/finite.h"

TabLayout layoutTabs(const std::vector<float>& widths, const TabLayoutInput& in) {
  const size_t n = widths.size();
  const float bar = finiteOrZero(in.barWidth);
  const float left = finiteOrZero(in.paddingLeft);
  const float gap = finiteOrZero(in.gap);
  const float right = finiteOrZero(in.paddingRight);
  TabLayout out;
  out.widths.reserve(n);
  for (float w : widths) out.widths.push_back(finiteOrZero(w));
  if (in.itemWidth > 0 || in.autoFill) {
    float w = finiteOrZero(in.itemWidth);
    // Written as a negation so that a NaN width also falls back to the equal share. A 600 bar with
    // paddings of 10, gaps of 5 and three tabs gives (600 - 20 - 10) / 3 = 190.
    if (!(in.itemWidth > 0)) {
      const float count = static_cast<float>(n);
      w = n == 0 ? 0 : (bar - left - right - (count - 1) * gap) / count;
    }
    std::fill(out.widths.begin(), out.widths.end(), w);
  }
  auto place = [&](float start) {
    out.centres.clear();
    float x = start;
    for (float w : out.widths) {
      out.centres.push_back(x + w / 2);
      x += w + gap;
    }
    return x;
  };
  float x = place(left);
  // place() adds a gap after the last tab too, so one is taken off.
  out.contentWidth = x + right - (n > 0 ? gap : 0);
  if (in.alignCenter && out.contentWidth < bar) {
    // Centres the tabs without their paddings: two 100 wide tabs, gap 20, paddings 10 and 30 make
    // 260, so in a 600 bar they start at (600 - 260 + 40) / 2 = 190 and end at 410.
    place(std::max(left, (bar - out.contentWidth + left + right) / 2));
    out.contentWidth = bar;
  }
  return out;
}
