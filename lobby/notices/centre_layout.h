#pragma once

#include <vector>

namespace notices {

// One shortcut of the centre's shortcut row as the count sees it.
struct ShortcutState {
  bool visible = false;
  bool enabled = false;
};

// What the centre counts as waiting: every notice, each visible reward row, and each visible,
// enabled shortcut while the shortcut row itself shows.
int countWaiting(int notices, int visibleRewardRows, bool shortcutRowVisible,
                 const std::vector<ShortcutState>& shortcuts);

// The shortcut row laid out for n visible shortcuts across the content width.
struct ShortcutLayout {
  static constexpr float kRowWidth = 870;
  static constexpr float kItemWidth = 270;
  static constexpr float kMinGap = 3;
  static constexpr float kMargin = 10;

  bool visible = false;
  float gap = 0;
  float contentWidth = kRowWidth;
  bool clips = false;
  std::vector<float> centres;  // x of shortcut i
};
ShortcutLayout layoutShortcuts(int visibleCount);

// The notice grid's height: the list area less each visible row above it and its 3 gap.
float gridHeight(const std::vector<float>& visibleRowHeights);

}  // namespace notices
