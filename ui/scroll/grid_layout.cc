/*
 * Settles the item width first, then how many pitches fit, then the final pitch and left edge.
 */
#include "ui/scroll/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/scroll/finite.h"

namespace {

// More columns than this only come from a degenerate item width.
constexpr float kMaxColumns = 1e6f;

}  // namespace

GridColumns gridColumns(const GridColumnsInput& in) {
  const int count = std::max(in.count, 0);
  const float paddingLeft = finiteOrZero(in.paddingLeft);
  const float available = finiteOrZero(in.viewWidth) - paddingLeft - finiteOrZero(in.paddingRight);
  const float gap = finiteOrZero(in.hGap);
  // The outer max yields 0 when the two gaps alone exceed the room.
  const float itemWidth = std::max(std::min(finiteOrZero(in.itemWidth), available - 2 * gap), 0.0f);
  float pitch = itemWidth + gap;
  int columns = 1;
  if (pitch > 0) {
    const float fit = std::trunc(available / pitch);
    if (fit >= 1) columns = static_cast<int>(std::min(fit, kMaxColumns));
  }
  const float c = static_cast<float>(columns);
  // Room 320, items of 90 and gap 10 give 3 columns; the spare 50 makes four gaps of 12.5 and a
  // pitch of 102.5. startX is then 6.25, half a gap before the first item.
  if (in.fill || columns == 1) pitch = itemWidth + (available - c * itemWidth) / (c + 1);
  GridColumns out;
  out.itemWidth = itemWidth;
  out.cellPitch = pitch;
  out.columns = columns;
  out.rows = count == 0 ? 0 : (count - 1) / columns + 1;
  out.startX = paddingLeft + (available - pitch * c) / 2;
  if (out.rows == 1 && in.centreSingleRow) {
    out.startX = paddingLeft + (available - pitch * static_cast<float>(count)) / 2;
  }
  return out;
}
