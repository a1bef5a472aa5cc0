#pragma once

#include <optional>

// Page geometry of a horizontal pager that shows one page per page width and snaps to pages.
// Offsets are the calculator's: how far the content has moved left.

// The page width in use: pageWidth, or the view width when pageWidth is 0 (or less).
float effectivePageWidth(float pageWidth, float viewWidth);

// The content length of pageCount pages, each page width truncated to a whole unit.
float pageContentLength(int pageCount, float pageWidth);

struct PagePosition {
  int index;       // the page under the view's centre
  float fraction;  // how far that page's centre lies right of the view's centre, in pages
};

// Without a positive page width or without pages: {0, 0}. The index is clamped to the pages,
// so an indicator can use it as it is.
PagePosition pageAt(float offset, float viewWidth, float pageWidth, int pageCount);

// The offset that centres page `index` (clamped to the pages) in the view; the calculator then
// clamps it into its range. 0 without a positive page width or without pages.
float pageOffset(int index, float viewWidth, float pageWidth, int pageCount);

struct PageRelease {
  float offset;     // where the content is at release
  int pageAtDown;   // the page under the view's centre at touch-down
  float speed;      // the sampled release speed, distance per frame (positive: towards the end)
  float threshold;  // speeds beyond it are flings (10 design units in screen units)
  float viewWidth;
  float pageWidth;  // effective
  int pageCount;
};

// The page a release snaps to: a fling moves one page on from the page under the centre, but
// never more than one page from the page at touch-down; otherwise the nearest page. Clamped to
// the pages; none when there are no pages.
std::optional<int> pageSnapTarget(const PageRelease& release);

// The pager's only motion: covers this share of the distance to the target page per frame.
constexpr float kPageEaseRatio = 0.3f;
