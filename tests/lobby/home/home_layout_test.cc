// The home bars' geometry as numbers: wing widths at the clamps, icon and separator places,
// the bottom bar's places, and when the gold needs its short form.
#include "lobby/home/home_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(HomeLayout, WingWidthsStayBetweenTheirFloorAndCeiling) {
  struct Case {
    float visible, half, top;
  };
  const Case cases[] = {
      // Narrow screens: the floor 512 - h + extra wins.
      {800, 189, 363},
      // Wide screens: the ceiling.
      {2400, 100, 455},
      // In between: half the screen less h.
      {1280, 189, 451},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(home::topWingWidth(c.visible, c.half), c.top) << c.visible;
  }
  EXPECT_FLOAT_EQ(home::bottomWingWidth(800, 100), 430);   // floor 467 clamped to 430
  EXPECT_FLOAT_EQ(home::bottomWingWidth(1000, 150), 417);  // floor 512 - 150 + 55
  EXPECT_FLOAT_EQ(home::bottomWingWidth(1400, 300), 400);  // 700 - 300 beats 267
}

TEST(HomeLayout, TopIconsAreAStepApartFromTheWingEndsAndSeparatorsSkipTheThirdOfEachSide) {
  const float visible = 1280, half = 189, wing = home::topWingWidth(visible, half);
  // Left side from the left wing's outer end, right side mirrored.
  const float left0 = 640 - 189 - 451 + 20 + 62.5f;
  for (int p = 0; p < 3; ++p) {
    EXPECT_FLOAT_EQ(home::topIconX(p, visible, half, wing), left0 + 125 * p) << p;
    EXPECT_FLOAT_EQ(home::topIconX(5 - p, visible, half, wing),
                    visible - home::topIconX(p, visible, half, wing))
        << p;
  }
  const bool separators[] = {true, true, false, true, true, false};
  for (int p = 0; p < 6; ++p) EXPECT_EQ(home::hasSeparatorAfter(p), separators[p]) << p;
  EXPECT_FALSE(home::hasSeparatorAfter(-1));
  EXPECT_FALSE(home::hasSeparatorAfter(6));
}

TEST(HomeLayout, BottomBarPlacesFollowTheArenaButtonAndTheWings) {
  // 1280 wide, arena button 200 wide (h 100): wing 430.
  const home::BottomLayout at = home::bottomLayout(1280, 100, 40);
  EXPECT_FLOAT_EQ(at.wing, 430);
  EXPECT_FLOAT_EQ(at.avatar.x, 640 - 100 - 430 + 107);
  EXPECT_FLOAT_EQ(at.avatar.y, 49);
  EXPECT_FLOAT_EQ(at.name.x, at.avatar.x + 50);
  EXPECT_FLOAT_EQ(at.name.y, 67);
  EXPECT_FLOAT_EQ(at.gold.y, 31);
  EXPECT_FLOAT_EQ(at.nameWidth, (640 - 100 - 40) - at.name.x);
  EXPECT_FLOAT_EQ(at.topUp.x, 465);
  EXPECT_FLOAT_EQ(at.topUp.y, 30);
  EXPECT_FLOAT_EQ(at.tourTicker.x, 640);
  EXPECT_FLOAT_EQ(at.eventCaption.x, 785);
  EXPECT_FLOAT_EQ(at.eventCaption.y, 65);
  EXPECT_FLOAT_EQ(at.eventButton.x, 640 + 100 + 430 - 107);
  EXPECT_FLOAT_EQ(at.eventTicker.x, 785);
  // Up to 10 units left of the event button's left edge.
  EXPECT_FLOAT_EQ(at.eventTickerWidth, (1063 - 40 - 10) - 785);
  // A screen too small for the windows gives empty windows, never negative ones.
  const home::BottomLayout tiny = home::bottomLayout(100, 400, 400);
  EXPECT_GE(tiny.nameWidth, 0);
  EXPECT_GE(tiny.eventTickerWidth, 0);
}

TEST(HomeLayout, GoldKeepsItsFullFormOnlyWhenItFitsLeftOfTheTopUpButton) {
  struct Case {
    float width;
    bool fits;
  };
  const Case cases[] = {{100, true}, {168, true}, {168.5f, false}, {400, false}};
  for (const Case& c : cases) EXPECT_EQ(home::goldFits(c.width, 267, 435), c.fits) << c.width;
  // No room at all (the button left of the label): only an empty text fits.
  EXPECT_FALSE(home::goldFits(1, 300, 290));
}

}  // namespace
