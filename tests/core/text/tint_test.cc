/*
 * Checks that a packed 0xRRGGBB number is split into channels and that the tint helpers set the
 * expected colour on a node.
 */
#include "core/text/tint.h"

#include <gtest/gtest.h>

namespace {

// Starts at a colour that no tint below gives, so a skipped setColor call shows.
struct FakeNode {
  Rgb8 colour{1, 2, 3};
  void setColor(Rgb8 c) { colour = c; }
};

TEST(Tint, ColorSplitsChannelsAndIgnoresHighBits) {
  EXPECT_EQ(color(0x12AB7F), (Rgb8{0x12, 0xAB, 0x7F}));
  EXPECT_EQ(color(0), (Rgb8{0, 0, 0}));
  EXPECT_EQ(color(0x7F000000 | 0xFFFFFF), (Rgb8{255, 255, 255}));
  EXPECT_EQ(color(-1), (Rgb8{255, 255, 255}));
}

TEST(Tint, LightNormalDark) {
  FakeNode node;
  elight(&node, color(0xFFD700));
  EXPECT_EQ(node.colour, (Rgb8{255, 215, 0}));
  edark(&node);
  EXPECT_EQ(node.colour, (Rgb8{150, 150, 150}));
  enormal(&node);
  EXPECT_EQ(node.colour, (Rgb8{255, 255, 255}));
  elight(static_cast<FakeNode*>(nullptr), color(0));  // nothing to tint
}

}  // namespace
