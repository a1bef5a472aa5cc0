#pragma once

#include <string>

// The name of a table game as the table shows it (upper case), "" for an id that is no table
// game. The name text ids are the game-id table's (294 + id, Ba Cay 304, Xoc Dia 305), kept here
// for the table games only because the table does not include the lobby.
std::string tableGameName(int gameId);
