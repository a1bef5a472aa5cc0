#pragma once

#include <vector>

#include "engine/math/geometry.h"

// The measures of a titled dialog whose content is a column of items: the frame height follows
// the title, the items, the button row and the extra space asked for. Every position is
// measured from the frame's centre, y upwards. Plain numbers, so the layout is tested on its own.
struct ColumnSpec {
  float width = 0;
  float topPadding = 0;
  float itemGap = 0;
  float bottomPadding = 0;
  float extraTop = 0;
  float extraBottom = 0;
  bool hasTitle = false;
  bool hasButtons = false;
  bool buttonsLow = true;
  // The heights of the visible items, top to bottom.
  std::vector<float> itemHeights;
};

struct ColumnLayout {
  engine::Size frame;
  float titleY = 0;
  float contentHeight = 0;
  float contentCentreY = 0;
  // The vertical centre of each item's slot, in the order of the heights.
  std::vector<float> itemCentres;
  // Where the check box under the column stands (y).
  float checkBoxY = 0;
};

ColumnLayout layoutColumn(const ColumnSpec& spec);
