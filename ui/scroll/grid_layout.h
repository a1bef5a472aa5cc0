#pragma once

// Column geometry of a vertical grid, apart from the nodes.

struct GridColumnsInput {
  int count;  // items
  float viewWidth;
  float paddingLeft;
  float paddingRight;
  float hGap;
  float itemWidth;  // the adapter's
  bool fill;        // spread the spare width between the columns
  bool centreSingleRow;
};

struct GridColumns {
  float itemWidth;  // as used: at most the available width less two gaps, never negative
  float cellPitch;  // distance between column centres
  float startX;     // left edge of the first cell
  int columns;      // at least 1
  int rows;         // 0 without items
};

// The columns that fit (at least one: an item wider than the view, or a view with no room,
// gets a single column instead of a division by zero), the pitch (with fill or a single column
// the spare width is shared by columns + 1 gaps), the row count, and where the first cell
// starts (centred; a single partial row with centreSingleRow is centred on its items).
GridColumns gridColumns(const GridColumnsInput& in);

// The x of column c's centre.
inline float gridCellCentreX(const GridColumns& g, int c) {
  return g.startX + g.cellPitch * (static_cast<float>(c) + 0.5f);
}
