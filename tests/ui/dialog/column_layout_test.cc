/*
 * Feeds column descriptions to layoutColumn() and compares the sizes and heights it returns with
 * sums worked out by hand. Positions are measured from the centre of the frame with y pointing up,
 * so the top edge is at half the height and items follow by subtraction. The title and button
 * areas go through scalef(), while paddings, gaps and item heights are added as given.
 */
#include "ui/dialog/column_layout.h"

#include <gtest/gtest.h>

#include "core/entry/scale.h"

namespace {

using entry::scalef;

TEST(ColumnLayoutTest, FrameHeightFollowsTitleButtonsAndContent) {
  struct Case {
    const char* name;
    // The low flag counts only with buttons: the area below is 85 for a low row, 140 for a high
    // one and 50 without buttons, whatever the flag says.
    bool title, buttons, low;
    float titleArea, buttonArea;
  } cases[] = {
      {"titled, low row", true, true, true, 90, 85},
      {"untitled, high row", false, true, false, 45, 140},
      {"titled, no buttons", true, false, true, 90, 50},
      {"untitled, no buttons", false, false, false, 45, 50},
  };
  for (const Case& c : cases) {
    ColumnSpec spec;
    spec.width = scalef(680);
    spec.topPadding = 10;
    spec.itemGap = 5;
    spec.bottomPadding = 20;
    spec.extraTop = 3;
    spec.extraBottom = 7;
    spec.hasTitle = c.title;
    spec.hasButtons = c.buttons;
    spec.buttonsLow = c.low;
    spec.itemHeights = {40, 60};
    ColumnLayout layout = layoutColumn(spec);
    // Two items have one gap between them: 10 + 40 + 5 + 60 + 20 = 135.
    float content = 10 + 40 + 5 + 60 + 20;
    float height = scalef(c.titleArea) + 3 + content + scalef(c.buttonArea) + 7;
    EXPECT_FLOAT_EQ(layout.contentHeight, content) << c.name;
    EXPECT_FLOAT_EQ(layout.frame.width, scalef(680)) << c.name;
    EXPECT_FLOAT_EQ(layout.frame.height, height) << c.name;
    EXPECT_FLOAT_EQ(layout.titleY, height / 2 - scalef(50)) << c.name;
    EXPECT_FLOAT_EQ(layout.contentCentreY, height / 2 - (scalef(c.titleArea) + 3) - content / 2)
        << c.name;
  }
}

TEST(ColumnLayoutTest, ItemsStackDownwardsFromTheTopPaddingSeparatedByTheGap) {
  ColumnSpec spec;
  spec.width = 500;
  spec.topPadding = 10;
  spec.itemGap = 5;
  spec.bottomPadding = 10;
  spec.hasTitle = true;
  spec.itemHeights = {40, 60, 20};
  ColumnLayout layout = layoutColumn(spec);
  // Measured down from this edge, the centres lie at 30, 85 and 130 in a content height of 150.
  // The last item is 20 high and ends at 140, which leaves the 10 of bottom padding.
  float top = layout.contentCentreY + layout.contentHeight / 2;
  ASSERT_EQ(layout.itemCentres.size(), 3u);
  EXPECT_FLOAT_EQ(layout.itemCentres[0], top - 10 - 20);
  EXPECT_FLOAT_EQ(layout.itemCentres[1], top - 10 - 40 - 5 - 30);
  EXPECT_FLOAT_EQ(layout.itemCentres[2], top - 10 - 40 - 5 - 60 - 5 - 10);
  // The last item ends exactly at the bottom padding.
  float bottom = layout.contentCentreY - layout.contentHeight / 2;
  EXPECT_FLOAT_EQ(layout.itemCentres[2] - 10, bottom + 10);
  EXPECT_FLOAT_EQ(layout.checkBoxY, bottom - scalef(35));
}

TEST(ColumnLayoutTest, AnEmptyColumnIsItsTwoPaddings) {
  ColumnSpec spec;
  spec.topPadding = 15;
  // Set on purpose although there is nothing to separate: a gap counted by mistake would give 45
  // or 15 instead of 30.
  spec.itemGap = 15;
  spec.bottomPadding = 15;
  ColumnLayout layout = layoutColumn(spec);
  EXPECT_FLOAT_EQ(layout.contentHeight, 30);
  EXPECT_TRUE(layout.itemCentres.empty());
}

}  // namespace
