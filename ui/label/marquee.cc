/*
 * Steps the offset of a scrolling text once a frame and works out which slice of it shows; advance
 * moves the offset, slice only reads it, and both take the text width on each call.
 */
#include "ui/label/marquee.h"

#include <algorithm>
#include <cmath>

namespace {

// Non-finite or negative lengths from a caller would make the text run away or stand still for
// ever; they count as 0.
float sane(float length) {
  return std::isfinite(length) && length > 0 ? length : 0;
}

}  // namespace

Marquee::Marquee(float window, float step, bool hasListener)
    : window_(sane(window)), step_(sane(step)), hasListener_(hasListener) {}

void Marquee::reset() {
  offset_ = hasListener_ ? -2 * window_ / 3 : 0;
  rest_ = 0;
  atStart_ = true;
}

bool Marquee::advance(float textWidth) {
  textWidth = sane(textWidth);
  if (!hasListener_ && textWidth <= window_) return false;
  if (rest_ > 0) {
    --rest_;
    return false;
  }
  offset_ += step_;
  if (hasListener_) {
    if (offset_ <= textWidth) return false;
    offset_ = -window_;
    return true;
  }
  if (offset_ > textWidth) {
    offset_ = -window_;
    atStart_ = true;
  } else if (offset_ > 0 && atStart_) {
    // The step past 0 is undone so the text rests exactly at the edge; atStart_ lets this happen
    // once per pass.
    offset_ = 0;
    rest_ = kRestFrames;
    atStart_ = false;
  }
  return false;
}

Marquee::Slice Marquee::slice(float textWidth) const {
  textWidth = sane(textWidth);
  float x0 = std::max(offset_, 0.0f);
  float width = offset_ < 0 ? offset_ + window_ : window_;
  // Window 100, offset -30, text 50: 70 units are open, cut to 50, drawn at 30.
  width = std::clamp(width, 0.0f, std::max(textWidth - x0, 0.0f));
  return {x0, width, std::max(-offset_, 0.0f)};
}
