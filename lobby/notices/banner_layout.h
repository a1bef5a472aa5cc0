#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace notices {

// The drop-down banner's sizes for a label, without a node.
struct BannerLayout {
  static constexpr float kMinWidth = 400;
  static constexpr float kMinHeight = 70;
  static constexpr float kTextWidth = 600;
  static constexpr float kIconWidth = 60;

  float width = kMinWidth;
  float height = kMinHeight;
  float labelX = 0;  // from the banner's centre
  float iconX = 0;
};

// The width the label wraps at: the text room less the icon's.
float bannerWrapWidth(bool iconShown);
// The banner around a label of the size given (already wrapped at bannerWrapWidth).
BannerLayout layoutBanner(float labelWidth, float labelHeight, bool iconShown);

// Texts waiting while the banner shows, oldest first; a flood drops the oldest.
class BannerQueue {
 public:
  static constexpr size_t kMaxWaiting = 32;

  struct Item {
    std::string text;
    int contentType = -1;
  };

  void push(std::string text, int contentType);
  std::optional<Item> pop();
  size_t size() const { return items_.size(); }

 private:
  std::deque<Item> items_;
};

}  // namespace notices
