/*
 * Stacks title area, content and button area into a frame height, then walks back down from the
 * frame's top edge to turn those heights into centre-based positions.
 */
#include "ui/dialog/column_layout.h"

#include "core/entry/scale.h"

ColumnLayout layoutColumn(const ColumnSpec& spec) {
  ColumnLayout layout;
  float items = 0;
  // One gap too many is added here and taken off below, so items of 40 and 60 with a gap of 15
  // come to 115.
  for (float height : spec.itemHeights) items += height + spec.itemGap;
  // An empty column still has its two paddings (the gap is only between items).
  if (!spec.itemHeights.empty()) items -= spec.itemGap;
  layout.contentHeight = spec.topPadding + items + spec.bottomPadding;

  float titleArea = entry::scalef(spec.hasTitle ? 90 : 45);
  float buttonArea =
      spec.hasButtons ? entry::scalef(spec.buttonsLow ? 85 : 140) : entry::scalef(50);
  float height = titleArea + spec.extraTop + layout.contentHeight + buttonArea + spec.extraBottom;
  layout.frame = engine::Size(spec.width, height);

  layout.titleY = height / 2 - entry::scalef(50);
  // With no extra space, areas of 90 and 140 around content of 200 give height 430 and centre 215
  // - 90 - 100 = 25.
  layout.contentCentreY = height / 2 - (titleArea + spec.extraTop) - layout.contentHeight / 2;
  float top = layout.contentCentreY + layout.contentHeight / 2 - spec.topPadding;
  for (float itemHeight : spec.itemHeights) {
    layout.itemCentres.push_back(top - itemHeight / 2);
    top -= itemHeight + spec.itemGap;
  }
  layout.checkBoxY = layout.contentCentreY - layout.contentHeight / 2 - entry::scalef(35);
  return layout;
}
