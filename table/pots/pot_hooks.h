#pragma once

class BoardScreen;
class Packet;
class Player;

// Fills the table's pot and money hooks (BoardHooks, SeatHooks::setPotBet).
void installPotHooks();

// Command 16 on that screen; always handled (a move of another money type changes nothing).
bool onAddMoney(BoardScreen& screen, Packet* packet);
// A coin between two seats; either may be null (the coin then starts at the table centre, or
// only src's money changes).
void flyGold(BoardScreen& screen, Player* src, Player* des, long long srcAmount,
             long long desAmount, bool add);
// The stake label; the first stake of a screen shows no notice.
void setStake(BoardScreen& screen, long long stake);
