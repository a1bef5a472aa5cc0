#pragma once

#include <string>
#include <string_view>
#include <vector>

// The fields between delimiters, in order. An empty field inside the text stays ("a,,b" gives
// "a", "", "b"); a trailing empty field does not ("a," gives "a"); an empty text gives none.
std::vector<std::string> splitString(std::string_view text, char delimiter);

// True when the name has 5 to 32 bytes, each an ASCII letter, digit or underscore, or also a
// full stop or at sign when `allowMail` is set.
bool validUsername(std::string_view name, bool allowMail);
