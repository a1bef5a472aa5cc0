/*
 * Computes the drop-down banner's size and offsets in design units, and keeps the texts that wait
 * for it.
 */
#include "lobby/notices/banner_layout.h"

#include <algorithm>

namespace notices {

namespace {

constexpr float kSidePadding = 50;
constexpr float kTopPadding = 30;
constexpr float kLabelInset = 25;
constexpr float kIconInset = 20;

float iconWidth(bool iconShown) {
  return iconShown ? BannerLayout::kIconWidth : 0;
}

}  // namespace

float bannerWrapWidth(bool iconShown) {
  return BannerLayout::kTextWidth - iconWidth(iconShown);
}

// A 300 by 40 label with an icon gives width 300 + 50 + 60 = 410 and height 70; the label starts
// at -205 + 25 + 60 = -120 and the icon's centre is at -155.
BannerLayout layoutBanner(float labelWidth, float labelHeight, bool iconShown) {
  const float w = iconWidth(iconShown);
  BannerLayout layout;
  layout.width = std::max(BannerLayout::kMinWidth, labelWidth + kSidePadding + w);
  layout.height = std::max(BannerLayout::kMinHeight, labelHeight + kTopPadding);
  layout.labelX = -layout.width / 2 + kLabelInset + w;
  layout.iconX = -layout.width / 2 + w / 2 + kIconInset;
  return layout;
}

void BannerQueue::push(std::string text, int contentType) {
  // Makes room first, so the queue never exceeds kMaxWaiting.
  if (items_.size() >= kMaxWaiting) items_.pop_front();
  items_.push_back({std::move(text), contentType});
}

std::optional<BannerQueue::Item> BannerQueue::pop() {
  if (items_.empty()) return std::nullopt;
  Item item = std::move(items_.front());
  items_.pop_front();
  return item;
}

}  // namespace notices
