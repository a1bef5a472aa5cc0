/*
 * Turns the server's flat array of ids and flags into the games of the home grid and works out
 * where each cell goes. The entries that readHomeList returns pass through filterHomeList, and the
 * number left sets the columns, on which both the content width and each cell's place depend. The
 * functions keep no state between calls.
 */
#include "lobby/home/home_list.h"

#include <set>

#include "core/json/obj.h"
#include "lobby/games/game_ids.h"

namespace home {

namespace {
// Fewer elements than this is a list of one or two games, which the server does not mean.
constexpr int kShortestList = 5;
// Stands for an id that is not a number: no game has it, so the filter drops it.
constexpr int kNotAnId = -1;

int idAt(const Obj& home, int index) {
  const Obj* id = home.at(index);
  return id && id->isNumber() ? id->getInt() : kNotAnId;
}
}  // namespace

std::vector<HomeEntry> readHomeList(const Obj* home) {
  std::vector<HomeEntry> entries;
  if (home && home->getType() == Obj::ObjType::Array && home->size() >= kShortestList) {
    // Integer division leaves out an unpaired last element: 7 elements give 3 pairs.
    const int pairs = home->size() / 2;
    entries.reserve(pairs);
    for (int i = 0; i < pairs; ++i) {
      entries.push_back({idAt(*home, 2 * i), home->getInt(2 * i + 1) != 0});
    }
    return entries;
  }
  for (int id : games::kDefaultHomeOrder) entries.push_back({id, false});
  return entries;
}

std::vector<HomeEntry> filterHomeList(const std::vector<HomeEntry>& entries, bool restricted,
                                      const std::function<bool(int)>& hasIcon) {
  std::vector<HomeEntry> kept;
  std::set<int> seen;
  for (const HomeEntry& entry : entries) {
    if (!games::findGame(entry.id)) continue;
    if (restricted && games::isHiddenWhenRestricted(entry.id)) continue;
    if (hasIcon && !hasIcon(entry.id)) continue;
    if (!seen.insert(entry.id).second) continue;
    kept.push_back(entry);
  }
  return kept;
}

// Rounds up, so an odd game goes to the first row: 7 games give 4 columns.
int gridColumns(int count) {
  return count <= 0 ? 0 : (count + 1) / 2;
}

float gridContentWidth(int columns) {
  return kCellWidth * columns + kCellGap * (columns + 1);
}

GridCell gridCell(int index, int count, float visibleWidth) {
  const int columns = gridColumns(count);
  GridCell cell{};
  // Also keeps the division below from dividing by 0.
  if (columns == 0 || index < 0) return cell;
  cell.row = index / columns;
  cell.column = index % columns;
  // Column 1 is centred at 10 + 257 + 123.5 = 390.5.
  cell.x = kCellGap + (kCellWidth + kCellGap) * cell.column + kCellWidth / 2;
  cell.y = kRowTop - kRowStep * cell.row;
  cell.startX = visibleWidth + (cell.column + 0.5f) * kCellWidth;
  // The second row waits two steps longer: row 1, column 2 gives 0.03 * 4 = 0.12 seconds.
  cell.delay = kSlideStagger * static_cast<float>(cell.column + 2 * cell.row);
  return cell;
}

}  // namespace home
