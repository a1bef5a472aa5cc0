/*
 * Does the notice centre's arithmetic without nodes: the waiting count, the shortcut row's spacing
 * and the height left for the grid.
 */
#include "lobby/notices/centre_layout.h"

#include <algorithm>

namespace notices {

namespace {

constexpr float kListHeight = 460;
constexpr float kRowGap = 3;

}  // namespace

int countWaiting(int notices, int visibleRewardRows, bool shortcutRowVisible,
                 const std::vector<ShortcutState>& shortcuts) {
  int count = notices + visibleRewardRows;
  if (!shortcutRowVisible) return count;
  // The condition adds 1 or 0.
  for (const ShortcutState& shortcut : shortcuts) count += shortcut.visible && shortcut.enabled;
  return count;
}

ShortcutLayout layoutShortcuts(int visibleCount) {
  ShortcutLayout layout;
  const int n = std::max(0, visibleCount);
  layout.visible = n > 0;
  if (!layout.visible) return layout;
  const float room =
      ShortcutLayout::kRowWidth - ShortcutLayout::kItemWidth * n - 2 * ShortcutLayout::kMargin;
  // Three items leave 870 - 810 - 20 = 40, shared by four gaps of 10, with centres at 155, 435 and
  // 715. Four leave less than nothing, so the gap stays 3 and the content grows to 1115, which
  // clips.
  layout.gap = std::max(ShortcutLayout::kMinGap, room / (n + 1));
  const float step = layout.gap + ShortcutLayout::kItemWidth;
  layout.contentWidth =
      std::max(ShortcutLayout::kRowWidth, step * n + layout.gap + 2 * ShortcutLayout::kMargin);
  layout.clips = layout.contentWidth > ShortcutLayout::kRowWidth;
  for (int i = 0; i < n; ++i) {
    layout.centres.push_back(ShortcutLayout::kMargin + layout.gap + ShortcutLayout::kItemWidth / 2 +
                             i * step);
  }
  return layout;
}

float gridHeight(const std::vector<float>& visibleRowHeights) {
  float height = kListHeight;
  // Rows of 100 and 50 leave 460 - 103 - 53 = 304.
  for (float row : visibleRowHeights) height -= row + kRowGap;
  return height;
}

}  // namespace notices
