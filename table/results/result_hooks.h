#pragma once

#include <string>

class BoardScreen;
class Packet;
class Player;

// Fills the table's end-of-hand and result hooks (BoardHooks).
void installResultHooks();
// The results' random source, seeded again (tests fix the seed).
void seedResultRandom(unsigned seed);

// Command 17: one player's result.
void onFinish(BoardScreen& screen, Packet* packet);
// Command 6: the hand is over.
void onEndgame(BoardScreen& screen, Packet* packet);
// A result text over the seat on the plate of the WinType; nothing for an empty text or seat.
void showTextOn(BoardScreen& screen, Player* player, const std::string& text, int type);
