/*
 * Turns a game id into a text id and looks that text up, skipping the lookup for ids without one.
 */
#include "table/board/game_names.h"

#include "core/config/language.h"

namespace {

int nameTextId(int gameId) {
  if (gameId >= 0 && gameId <= 9) return 294 + gameId;
  if (gameId == 11) return 304;
  if (gameId == 12) return 305;
  return -1;
}

}  // namespace

std::string tableGameName(int gameId) {
  const int id = nameTextId(gameId);
  return id < 0 ? std::string() : entry::getString(id, true);
}
