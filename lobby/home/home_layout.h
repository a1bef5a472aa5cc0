#pragma once

#include <string>

// Where the home screen's bars put things, as plain numbers in design units (before scaling),
// so the rules are tested without a scene.
namespace home {

struct Point {
  float x;
  float y;
};

// --- top bar
inline constexpr float kTopWingHeight = 130;
inline constexpr float kTopWingMax = 455;
inline constexpr float kIconSpacing = 125;
inline constexpr float kIconDrop = 52;  // below the top edge
inline constexpr float kSeparatorLength = 60;
inline constexpr float kIconTouchPadding = 10;
inline constexpr Point kTopBadgeOffset = {-30, 30};
inline constexpr float kBannerWidth = 378;
inline constexpr float kBannerHeight = 115;

// Width of each header wing, given half the centre header's width.
float topWingWidth(float visibleWidth, float headerHalf);
// Centre x of top icon `position` (0 to 2 left of the header, 3 to 5 right of it).
float topIconX(int position, float visibleWidth, float headerHalf, float wing);
// Every icon has a separator half a step to its right except the last of each side.
bool hasSeparatorAfter(int position);

// --- bottom bar
inline constexpr float kBottomWingHeight = 126;
inline constexpr float kBottomWingMax = 430;
inline constexpr float kAvatarSize = 80;
inline constexpr float kTopUpTouchPadding = 20;
inline constexpr float kTourTickerWidth = 300;
inline constexpr float kNameOffsetX = 50;
inline constexpr float kNameOffsetY = 18;
inline constexpr float kNameRightMargin = 40;
inline constexpr float kEventTickerGap = 10;

struct BottomLayout {
  float wing;  // width of each wing
  Point avatar;
  Point name;       // anchored middle-left
  float nameWidth;  // the name's marquee window
  Point gold;       // anchored middle-left
  Point topUp;
  Point tourTicker;    // anchored in its middle
  Point eventCaption;  // anchored middle-left
  Point eventButton;
  Point eventTicker;  // anchored middle-left
  float eventTickerWidth;
};

// Width of each wing beside the arena button, given half the arena button's width.
float bottomWingWidth(float visibleWidth, float arenaHalf);
// The bottom bar's places; eventButtonHalf is half the event button's width (the event ticker
// ends 10 units left of the button's left edge). Windows never go below 0.
BottomLayout bottomLayout(float visibleWidth, float arenaHalf, float eventButtonHalf);

// --- gold
// The full form when it fits between the label's left edge and the top-up button's left edge.
bool goldFits(float fullWidth, float labelLeft, float topUpLeft);

}  // namespace home
