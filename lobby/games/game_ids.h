#pragma once

#include <array>
#include <string>

// The game ids the server uses in room lists, joins, invitations, rankings and profiles, with
// what each one is called, its icon and what a tap on its home icon opens. Ids without a row
// (negative, 10, 16 to 89, 93 and above) have no name and no icon.
namespace games {

enum class GameKind {
  kNone,      // no such game
  kTable,     // a card game or Xoc Dia on the table screen; opens its room list
  kMiniGame,  // opens with a JSON request and the waiting spinner
  kWebPage,   // opens a web view
};

// A web entry's title is the application name when titleText is kAppNameTitle.
inline constexpr int kAppNameTitle = -1;

struct GameRow {
  int id;
  int nameText;      // id into the language table; not in id order
  const char* icon;  // a frame name of the loaded sheets
  GameKind kind;
  int jsonType;        // kMiniGame: the JSON request type, 0 otherwise
  const char* webKey;  // kWebPage: the server data that holds the address, "" otherwise
  int webTitleText;    // kWebPage: the title text or kAppNameTitle
};

inline constexpr int kGameRowCount = 18;

// Every row, in id order.
const std::array<GameRow, kGameRowCount>& gameRows();
// The row of gameId, or null.
const GameRow* findGame(int gameId);

// The name text id of gameId, -1 without a row.
int gameNameTextId(int gameId);
// The localized name, upper-cased when upper is true; "" for an id without a row.
std::string gameNameText(int gameId, bool upper);
// The icon file name; "" for an id without a row.
std::string gameIconName(int gameId);
// True only when the id has an icon and the sprite-frame cache holds a frame of that name now.
bool hasGameIconFrame(int gameId);

// Games played on the table screen, the ones with rooms: 0 to 9, 11 and 12.
bool isTableGame(int gameId);
// Left out of the home grid while restricted mode is on.
inline constexpr std::array<int, 5> kRestrictedHidden = {13, 14, 15, 90, 92};
bool isHiddenWhenRestricted(int gameId);
// Home icons that carry a count badge.
inline constexpr std::array<int, 2> kCountBadgeGames = {13, 14};
bool hasCountBadge(int gameId);
// The home grid's order when the server sends no usable list.
inline constexpr std::array<int, 16> kDefaultHomeOrder = {7,  8, 2, 3,  11, 4,  1,  0,
                                                          12, 9, 5, 13, 92, 90, 15, 14};
// The ranking tabs, in order.
inline constexpr std::array<int, 12> kRankingTabOrder = {7, 8, 2, 3, 6, 4, 5, 11, 1, 0, 12, 9};

}  // namespace games
