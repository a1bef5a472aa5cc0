#pragma once

#include <random>
#include <string>

#include "engine/math/color.h"

// The result of one player's hand as shown on the table.
enum WinType { kWinTypeWin = 0, kWinTypeSpecial = 1, kWinTypeLose = 2 };

// "best" of a result: 1 or 2 win, 3 lose, anything else (absent -1 and 0 included) special.
WinType winTypeFromBest(int best);
// Out-of-range types read as special.
engine::Color3 resultColour(int type);
const char* resultPlate(int type);

// The sound and voice line that go with a result, decided once per result.
struct ResultCue {
  std::string sound;  // "" for none; only ever for the own user's result
  int voice = -1;     // voice category, -1 for none
};
// With `seated` players at the table the cue comes with the chance 1 in (seated / 2) when more
// than 3 are seated, else always; "best" 0 never has one.
ResultCue decideResultCue(int best, int seated, bool isMe, std::mt19937& random);

// "windes" as shown: leading spaces dropped, every other space a line break.
std::string resultText(const std::string& windes);
