#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The table's own server texts, read without a scene. Each reader gives a clear outcome for any
// input: what it cannot use is left out (or gives no value) and never half-applied.
namespace board_text {

// The command ids a player's next move is expected as ("doneby": command names separated by
// '|'), each name turned into an id by `idOf`. Names without an id (0) are left out, and so are
// repeats; at most kMaxExpected ids are kept.
inline constexpr size_t kMaxExpected = 16;
using CommandId = std::function<int(std::string_view name)>;
std::vector<int> parseExpected(std::string_view doneby, const CommandId& idOf);

// Mau Binh's three group results (command 55's "result": three parts separated by '-', each a
// ':'-separated record whose second field is the text shown over that group), split as
// splitString splits. Anything but exactly three parts gives no value; a part without a second
// field shows an empty text.
std::optional<std::array<std::string, 3>> parseMauBinhResult(std::string_view text);

}  // namespace board_text
