#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

class Packet;

// The rules of a seat that need no scene: what the seat draws for the values of a player record.
namespace seat {

inline constexpr int kMaxStars = 5;
inline constexpr int kStateWaiting = 0;
inline constexpr int kStateReady = 1;
inline constexpr int kStatePlaying = 2;
inline constexpr unsigned char kDimmedOpacity = 130;

// Stars for a player level: 0 below 10, 1 below 20, 2 below 40, 3 below 60, 4 below 80, else 5.
int starLevel(int level);
// The centre of star i (1 to kMaxStars) for a seat of that size showing `level` stars: a column
// centred on the avatar, `step` apart, at x `columnX`.
engine::Vec2 starPosition(int i, int level, const engine::Size& seatSize, float columnX,
                          float step);

// The VIP badge of a record: "viptype2", else "viptype"; 0 below 1, 7 above 6.
int vipLevel(const Packet& record);

// A waiting seat is dimmed unless its player is the boss or it is a dealer's seat.
unsigned char seatOpacity(int state, bool isBoss, bool hasDealer);

// A "fullname" as sent: well-formed base64 of a non-empty text gives that text, repaired to
// valid UTF-8 (each byte that starts no well-formed sequence becomes U+FFFD); anything else
// gives nothing.
std::optional<std::string> decodeFullname(const std::string& encoded);
// The name a seat shows for a record: its decoded "fullname", else its "username".
std::string displayName(const Packet& record);

// The signal picture and where it sits from the hand: seats 0 to 3 have their offsets (in
// design units), any other seat sits on the hand itself.
const char* signalImage(int signal);
engine::Vec2 signalOffset(int seatId);

// Flying money labels, oldest first, by their y: from the next-to-last label back to the first,
// each one less than `gap` above the next newer one moves to exactly `gap` above it; the first
// label already far enough ends the pass.
void stackLabels(std::vector<float>& ys, float gap);

// The x of the ready mark beside a name label at nameX of that width and anchor x.
float readyMarkX(float nameX, float nameWidth, float anchorX, int seatId, float gap);

// money + delta, held at the ends of the 64-bit range instead of wrapping.
long long addMoney(long long money, long long delta);

}  // namespace seat
