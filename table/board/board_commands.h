/*
 * Gives names to the integers that BoardScreen::onPacket switches on. The values come from the
 * server side of the protocol and have gaps, so a constant cannot be renumbered here alone. An id
 * without a case there makes onPacket return false.
 */
#pragma once

// The table's command ids (the command-name table turns the server's names into these).
namespace board_cmd {

inline constexpr int kReady = 1;
inline constexpr int kUnready = 2;
inline constexpr int kStart = 4;
inline constexpr int kEndgame = 6;
inline constexpr int kFire = 7;
inline constexpr int kUnpick = 8;
inline constexpr int kJoin = 13;
inline constexpr int kSeat = 14;
inline constexpr int kTurn = 15;
inline constexpr int kMoney = 16;
inline constexpr int kFinish = 17;
inline constexpr int kLeave = 18;
inline constexpr int kBoss = 19;
inline constexpr int kSignal = 20;
// Has an empty case, like kHold and kNothing67: the packet still passes the preamble and the tail,
// so a menu it carries is shown.
inline constexpr int kIdle = 21;
inline constexpr int kFlip = 22;
inline constexpr int kDeal = 24;
inline constexpr int kEat = 25;
inline constexpr int kMeld = 26;
inline constexpr int kBoardChat = 27;
inline constexpr int kSendCard = 28;
inline constexpr int kBoardToast = 31;
inline constexpr int kHold = 32;
inline constexpr int kKick = 36;
inline constexpr int kSetBet = 41;
inline constexpr int kMaxPlayer = 42;
inline constexpr int kXet = 52;
inline constexpr int kResult = 55;
inline constexpr int kBet = 59;
inline constexpr int kNothing67 = 67;
inline constexpr int kStandUp = 91;
inline constexpr int kDealer = 92;
inline constexpr int kAct93 = 93;
inline constexpr int kAct94 = 94;
inline constexpr int kPreMenu = 95;
inline constexpr int kFold = 96;
inline constexpr int kAct97 = 97;
inline constexpr int kCheck = 98;
inline constexpr int kAct99 = 99;
inline constexpr int kAllIn = 100;
inline constexpr int kResetTable = 102;
// Has no case in onPacket's switch, which returns false for it.
inline constexpr int kLeaveToRooms = 113;
inline constexpr int kInviteList = 116;
inline constexpr int kChat = 148;
inline constexpr int kGift = 152;
inline constexpr int kArena = 153;

}  // namespace board_cmd
