#include "ui/scroll/page_snap.h"

#include "ui/scroll/ease_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

TEST(PageSnap, PageWidthAndContentLength) {
  EXPECT_EQ(effectivePageWidth(0, 320), 320);
  EXPECT_EQ(effectivePageWidth(-4, 320), 320);
  EXPECT_EQ(effectivePageWidth(100, 320), 100);
  EXPECT_EQ(pageContentLength(3, 100.7f), 300);
  EXPECT_EQ(pageContentLength(0, 100), 0);
  EXPECT_EQ(pageContentLength(3, 0), 0);
  EXPECT_EQ(pageContentLength(-2, 100), 0);
}

TEST(PageSnap, PageAtTable) {
  struct Case {
    const char* name;
    float offset, viewWidth, pageWidth;
    int count;
    int index;
    float fraction;
  } cases[] = {
      {"first page", 0, 100, 100, 3, 0, 0},
      {"60 % towards the second", 60, 100, 100, 3, 1, 0.4f},
      {"40 % towards the second", 40, 100, 100, 3, 0, -0.4f},
      {"last page", 200, 100, 100, 3, 2, 0},
      {"before the start", -30, 100, 100, 3, 0, 0.3f},
      {"pages narrower than the view", 100, 100, 50, 5, 3, 0.5f},
      // The view's centre lies beyond the only page: clamped to it.
      {"one page in a wide view", 0, 300, 100, 1, 0, -1},
      {"no page width", 50, 100, 0, 3, 0, 0},
      {"no pages", 50, 100, 100, 0, 0, 0},
      {"not a number", NAN, 100, 100, 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PagePosition at = pageAt(c.offset, c.viewWidth, c.pageWidth, c.count);
    EXPECT_EQ(at.index, c.index);
    EXPECT_FLOAT_EQ(at.fraction, c.fraction);
  }
}

TEST(PageSnap, PageOffsetTable) {
  EXPECT_EQ(pageOffset(1, 100, 100, 3), 100);
  EXPECT_EQ(pageOffset(99, 100, 100, 3), 200);  // the last page
  EXPECT_EQ(pageOffset(-4, 100, 100, 3), 0);
  EXPECT_EQ(pageOffset(0, 100, 50, 5), -25);  // the calculator clamps it to 0
  EXPECT_EQ(pageOffset(2, 100, 100, 0), 0);
  EXPECT_EQ(pageOffset(2, 0, 0, 3), 0);
}

// Three pages of 100 in a view of 100; flings beyond 10 units per frame.
TEST(PageSnap, SnapTargetTable) {
  struct Case {
    const char* name;
    float offset;
    int pageAtDown;
    float speed;
    std::optional<int> expected;
  } cases[] = {
      {"slow drag of 60 %: next page", 60, 0, 2, 1},
      {"slow drag of 40 %: back", 40, 0, 2, 0},
      {"slow drag back by 60 %", 40, 1, -2, 0},
      {"fast flick of 10 %: next page", 10, 0, 15, 1},
      {"fast flick back", 90, 1, -15, 0},
      {"speed at the threshold is not a flick", 10, 0, 10, 0},
      // A second flick while the first runs: at most one page past the page at touch-down.
      {"second flick, still on that page", 120, 1, 15, 2},
      {"second flick, already past it", 160, 1, 15, 2},
      {"flick back after passing a page", 140, 2, -15, 1},
      {"flick back with the next page under the centre", 60, 0, -15, 0},
      {"flick past the last page", 200, 2, 15, 2},
      {"flick before the first page", 0, 0, -15, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageRelease release{c.offset, c.pageAtDown, c.speed, 10, 100, 100, 3};
    EXPECT_EQ(pageSnapTarget(release), c.expected);
  }
}

TEST(PageSnap, SnapTargetWithoutPagesOrWidth) {
  EXPECT_EQ(pageSnapTarget({50, 0, 15, 10, 100, 100, 0}), std::nullopt);
  // No width: every offset is page 0; a flick still moves one page on.
  EXPECT_EQ(pageSnapTarget({50, 0, 0, 10, 0, 0, 3}), 0);
  EXPECT_EQ(pageSnapTarget({50, 0, 15, 10, 0, 0, 3}), 1);
}

TEST(PageSnap, EasingToAPageArrivesInBoundedFrames) {
  // The pager eases at 30 % per frame: from page 0 to page 2 (200 units) in 16 frames.
  float offset = 0;
  int frames = 0;
  for (bool arrived = false; !arrived && frames < 100; ++frames) {
    EaseStep step = easeToward(offset, 200, kPageEaseRatio, 1);
    offset = step.offset;
    arrived = step.arrived;
  }
  EXPECT_EQ(frames, 16);
  EXPECT_EQ(offset, 200);
}

}  // namespace
