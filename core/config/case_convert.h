#pragma once

#include <string>
#include <string_view>

// Case conversion of UTF-8 text through a pair of letter tables (UTF-16 units at matching
// positions). A character found in `from` becomes the one at the same position of `to`; one
// not found and below 256 follows the ASCII rules (only a-z or A-Z change); others stay.
// Characters beyond the 16-bit range and bytes that are not well-formed UTF-8 are copied as
// they are.
enum class LetterCase { Upper, Lower };

std::string convertCase(std::string_view text, std::u16string_view from, std::u16string_view to,
                        LetterCase target);
