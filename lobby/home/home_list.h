#pragma once

#include <functional>
#include <vector>

class Obj;

// The home grid's games as plain values: which ids show, in which order, and where each cell
// goes. No scene here, so the layout rules are tested on their own.
namespace home {

struct HomeEntry {
  int id;
  bool disabled;
};

// The server's "home" array [id0, flag0, id1, flag1, ...]. Missing, not an array or shorter than
// 5 elements: the built-in order, every game enabled. A last unpaired element is ignored; an id
// that is not a number becomes one no game has (it is never read as game 0).
std::vector<HomeEntry> readHomeList(const Obj* home);

// Keeps the order; drops ids without a row in the game table, in restricted mode the ids hidden
// then, and always the ids hasIcon refuses. The grid has one cell per game: a repeated id keeps its
// first place and flag.
std::vector<HomeEntry> filterHomeList(const std::vector<HomeEntry>& entries, bool restricted,
                                      const std::function<bool(int)>& hasIcon);

// Design units, before scaling.
inline constexpr float kCellWidth = 247;
inline constexpr float kCellGap = 10;
inline constexpr float kGridLeft = 30;
inline constexpr float kGridBottom = 112;
inline constexpr float kGridHeight = 500;
inline constexpr float kRowTop = 415;
inline constexpr float kRowStep = 240;
inline constexpr float kSlideSeconds = 0.35f;
inline constexpr float kSlideStagger = 0.03f;

struct GridCell {
  int row;
  int column;
  float x;  // target, in the scroller's content
  float y;
  float startX;  // where it slides in from, off the right edge
  float delay;   // before the slide starts
};

// Columns for count games in two rows.
int gridColumns(int count);
// Content width of a grid of that many columns.
float gridContentWidth(int columns);
// The cell of the index-th kept game among count, with the screen's visible width.
GridCell gridCell(int index, int count, float visibleWidth);

}  // namespace home
