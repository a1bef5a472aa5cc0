/*
 * Computes home screen positions from the visible width and the half widths of the centre pieces,
 * keeping no state. The caller passes the result of topWingWidth on to topIconX, while
 * bottomLayout works out its own wing and places both sides outwards from the middle.
 */
#include "lobby/home/home_layout.h"

#include <algorithm>

namespace home {

namespace {
constexpr float kHalfDesign = 512;
constexpr float kTopWingExtra = 40;
constexpr float kIconInset = 20;
constexpr float kBottomWingExtra = 55;
constexpr float kAvatarInset = 107;
constexpr float kAvatarY = 49;
constexpr float kTopUpLeft = 75;
constexpr float kTopUpY = 30;
constexpr float kTickerY = 32;
constexpr float kEventCaptionGap = 45;
constexpr float kEventCaptionY = 65;

// With half 200 and extra 40 the floor is 512 - 200 + 40 = 352; a visible width of 1200 gives 600
// - 200 = 400, which wins. The cap is applied last, so it beats the floor too.
float wingWidth(float visibleWidth, float half, float extra, float most) {
  return std::min(most, std::max(kHalfDesign - half + extra, visibleWidth / 2 - half));
}
}  // namespace

float topWingWidth(float visibleWidth, float headerHalf) {
  return wingWidth(visibleWidth, headerHalf, kTopWingExtra, kTopWingMax);
}

float topIconX(int position, float visibleWidth, float headerHalf, float wing) {
  const float centre = visibleWidth / 2;
  if (position < 3) {
    return centre - headerHalf - wing + kIconInset + (position + 0.5f) * kIconSpacing;
  }
  // The right group counts back from the wing's outer end: position 5 is half a spacing inside the
  // inset, position 3 two and a half.
  return centre + headerHalf + wing - kIconInset + (position - 6 + 0.5f) * kIconSpacing;
}

bool hasSeparatorAfter(int position) {
  // Leaves 0, 1, 3 and 4, so neither group of three has a line after its last icon.
  return position >= 0 && position < 6 && position != 2 && position != 5;
}

float bottomWingWidth(float visibleWidth, float arenaHalf) {
  return wingWidth(visibleWidth, arenaHalf, kBottomWingExtra, kBottomWingMax);
}

BottomLayout bottomLayout(float visibleWidth, float arenaHalf, float eventButtonHalf) {
  BottomLayout out{};
  const float centre = visibleWidth / 2;
  out.wing = bottomWingWidth(visibleWidth, arenaHalf);
  out.avatar = {centre - arenaHalf - out.wing + kAvatarInset, kAvatarY};
  out.name = {out.avatar.x + kNameOffsetX, out.avatar.y + kNameOffsetY};
  // Measured from the name's own left edge, so name must be set first; too little room gives 0,
  // not a negative width.
  out.nameWidth = std::max(0.f, (centre - arenaHalf - kNameRightMargin) - out.name.x);
  out.gold = {out.avatar.x + kNameOffsetX, out.avatar.y - kNameOffsetY};
  out.topUp = {centre - arenaHalf - kTopUpLeft, kTopUpY};
  out.tourTicker = {centre, kTickerY};
  out.eventCaption = {centre + arenaHalf + kEventCaptionGap, kEventCaptionY};
  out.eventButton = {centre + arenaHalf + out.wing - kAvatarInset, kAvatarY};
  out.eventTicker = {centre + arenaHalf + kEventCaptionGap, kTickerY};
  out.eventTickerWidth =
      std::max(0.f, out.eventButton.x - eventButtonHalf - kEventTickerGap - out.eventTicker.x);
  return out;
}

bool goldFits(float fullWidth, float labelLeft, float topUpLeft) {
  return fullWidth <= topUpLeft - labelLeft;
}

}  // namespace home
