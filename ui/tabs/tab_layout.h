#pragma once

#include <vector>

// Where a tab bar puts its tabs, apart from the nodes: in a row from the left padding with a
// gap between tabs, all given one width when asked, centred as a group when they are narrower
// than the bar.
struct TabLayoutInput {
  float barWidth;
  float paddingLeft;
  float gap;
  float paddingRight;
  bool autoFill;     // every tab as wide as an equal share of the bar
  float itemWidth;   // every tab this wide when positive
  bool alignCenter;  // centre a row narrower than the bar
};

struct TabLayout {
  std::vector<float> widths;   // per tab, as laid out
  std::vector<float> centres;  // per tab, the x of its centre
  float contentWidth;          // the row's width (the bar's when centred)
};

// widths: each visible tab's own width, used unless autoFill or itemWidth set one for all.
TabLayout layoutTabs(const std::vector<float>& widths, const TabLayoutInput& in);
