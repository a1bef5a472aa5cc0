/*
 * Checks how gridColumns turns the item count, view width, paddings, gap and item width into
 * columns, rows, a cell pitch and a start. The first test compares whole results with a table. The
 * second spoils one input at a time and checks only what must hold for whatever layout comes out.
 */
#include "ui/scroll/grid_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(GridLayoutTest, ColumnsPitchAndStartFollowTheViewAndTheItems) {
  struct Case {
    const char* what;
    GridColumnsInput in;
    GridColumns out;
  };
  // View 600 wide, no paddings, unless the case says otherwise.
  const std::vector<Case> cases = {
      {"3 columns of 150 + 10, centred",
       {7, 600, 0, 0, 10, 150, false, false},
       {150, 160, 60, 3, 3}},
      {"fill shares the 150 spare over 4 gaps",
       {7, 600, 0, 0, 10, 150, true, false},
       {150, 187.5f, 18.75f, 3, 3}},
      {"a single partial row centred on its 2 items",
       {2, 600, 0, 0, 10, 150, false, true},
       {150, 160, 140, 3, 1}},
      {"a single row without centring",
       {2, 600, 0, 0, 10, 150, false, false},
       {150, 160, 60, 3, 1}},
      {"one column is centred", {4, 600, 0, 0, 10, 400, false, false}, {400, 500, 50, 1, 4}},
      {"paddings narrow the room", {4, 600, 40, 60, 10, 100, false, false}, {100, 110, 70, 4, 1}},
      {"an item wider than the view is cut to it",
       {3, 600, 0, 0, 10, 800, false, false},
       {580, 590, 5, 1, 3}},
      {"no room at all", {3, 0, 0, 0, 10, 100, true, false}, {0, 0, 0, 1, 3}},
      {"items without width or gap", {3, 600, 0, 0, 0, 0, false, false}, {0, 300, 150, 1, 3}},
      {"no items", {0, 600, 0, 0, 10, 150, false, false}, {150, 160, 60, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GridColumns g = gridColumns(c.in);
    EXPECT_FLOAT_EQ(g.itemWidth, c.out.itemWidth);
    EXPECT_FLOAT_EQ(g.cellPitch, c.out.cellPitch);
    // The start is the left edge of the first cell, half a gap before its item: three cells of 160
    // take 480 of 600, so they begin at 60 and the first item at 65.
    EXPECT_FLOAT_EQ(g.startX, c.out.startX);
    EXPECT_EQ(g.columns, c.out.columns);
    EXPECT_EQ(g.rows, c.out.rows);
  }
}

TEST(GridLayoutTest, NonFiniteInputsGiveAFiniteLayout) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {nan, inf, -inf}) {
    for (int field = 0; field < 3; ++field) {
      // The conditional below yields an lvalue, so each pass overwrites exactly one field of a
      // fresh input.
      GridColumnsInput in{5, 600, 0, 0, 10, 150, true, true};
      (field == 0 ? in.viewWidth : field == 1 ? in.hGap : in.itemWidth) = bad;
      const GridColumns g = gridColumns(in);
      EXPECT_TRUE(std::isfinite(g.cellPitch) && std::isfinite(g.startX)) << field;
      EXPECT_GE(g.columns, 1);
      // The rows round up so that all 5 items fit: 3 columns would give 7 / 3 = 2.
      EXPECT_EQ(g.rows, (5 + g.columns - 1) / g.columns);
    }
  }
}

}  // namespace
