/*
 * Answers questions about a game id from one fixed table. findGame scans it, and the name, icon
 * and kind lookups go through its result, turning null into -1, an empty string or false. The
 * restricted and badge checks search the header's id lists instead, so a new game may need an
 * entry there too. Only the icon frame check depends on loaded resources.
 */
#include "lobby/games/game_ids.h"

#include <algorithm>

#include "core/config/language.h"
#include "engine/resources/sprite_frame_cache.h"
#include "lobby/games/game_images.h"

namespace games {

namespace {

using namespace entry::ImageName;

// These three builders fill the columns a kind does not use with 0 or "", so each row names only
// what applies to it.
constexpr GameRow table(int id, int text, const char* icon) {
  return {id, text, icon, GameKind::kTable, 0, "", 0};
}
constexpr GameRow mini(int id, int text, const char* icon, int jsonType) {
  return {id, text, icon, GameKind::kMiniGame, jsonType, "", 0};
}
constexpr GameRow web(int id, int text, const char* icon, const char* key, int title) {
  return {id, text, icon, GameKind::kWebPage, 0, key, title};
}

// The size is fixed by kGameRowCount: one row too many does not compile, while one too few leaves
// a zeroed last row with id 0 and a null icon.
constexpr std::array<GameRow, kGameRowCount> kRows = {{
    table(0, 294, IMG_GAME_TLMN),
    table(1, 295, IMG_GAME_PHOM),
    table(2, 296, IMG_GAME_XAM),
    table(3, 297, IMG_GAME_MAUBINH),
    table(4, 298, IMG_GAME_XITO),
    table(5, 299, IMG_GAME_XIDACH),
    table(6, 300, IMG_GAME_BAICAO),
    table(7, 301, IMG_GAME_TLDL),
    table(8, 302, IMG_GAME_LIENG),
    table(9, 303, IMG_GAME_POKER),
    table(11, 304, IMG_GAME_BACAY),
    table(12, 305, IMG_GAME_XOCDIA),
    mini(13, 306, IMG_GAME_SPIN, 110),
    mini(14, 311, IMG_GAME_LOC, 100),
    web(15, 308, IMG_GAME_DIENDAN, "forum", kAppNameTitle),
    mini(90, 307, IMG_GAME_BONGDA, 20),
    web(91, 309, IMG_GAME_SUKIEN, "event", 107),
    mini(92, 310, IMG_GAME_XOSO, 30),
}};

template <size_t N>
bool contains(const std::array<int, N>& ids, int gameId) {
  return std::find(ids.begin(), ids.end(), gameId) != ids.end();
}

}  // namespace

const std::array<GameRow, kGameRowCount>& gameRows() {
  return kRows;
}

const GameRow* findGame(int gameId) {
  for (const GameRow& row : kRows) {
    // The pointer leads into the constant table, so it stays valid and callers must not free it.
    if (row.id == gameId) return &row;
  }
  return nullptr;
}

int gameNameTextId(int gameId) {
  const GameRow* row = findGame(gameId);
  return row ? row->nameText : -1;
}

std::string gameNameText(int gameId, bool upper) {
  const GameRow* row = findGame(gameId);
  return row ? entry::getString(row->nameText, upper) : std::string();
}

std::string gameIconName(int gameId) {
  const GameRow* row = findGame(gameId);
  return row ? std::string(row->icon) : std::string();
}

bool hasGameIconFrame(int gameId) {
  std::string name = gameIconName(gameId);
  // An id without a row stops here, before the cache is asked for an empty name.
  return !name.empty() && engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

bool isTableGame(int gameId) {
  const GameRow* row = findGame(gameId);
  return row && row->kind == GameKind::kTable;
}

bool isHiddenWhenRestricted(int gameId) {
  return contains(kRestrictedHidden, gameId);
}

bool hasCountBadge(int gameId) {
  return contains(kCountBadgeGames, gameId);
}

}  // namespace games
