#pragma once

#include <array>

class Obj;
class Packet;

namespace home {

// The badge keys the lobby data may set in the account record. Anything else in "badge" is
// ignored, so the server cannot overwrite the account's name or gold through it.
inline constexpr std::array<const char*, 5> kBadgeKeys = {"alert", "mail", "friend", "loc", "spin"};

// Copies the known numeric keys of badge into the account record; false when badge is not a map.
bool mergeBadges(Packet& account, const Obj* badge);

}  // namespace home
