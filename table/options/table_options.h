#pragma once

#include <string>
#include <vector>

class BoardScreen;
class Card;
class CardPopup;
class FloatingPopup;
class GameScreen;

// The table's option menu and the popups it opens: filled into the table's hooks and the popup
// registry at start-up (installTableOptions). Main thread only.
namespace table_options {

// Names of the popups the table keeps (GameScreen::cachedPopup).
inline constexpr const char* kOptionMenu = "TableOptionMenu";
inline constexpr const char* kStakePopup = "TableStakePopup";
inline constexpr const char* kChoicePopup = "TableChoicePopup";  // send card, own card
inline constexpr const char* kXetPopup = "TableXetPopup";

// Registers the settings popup ("CardPopup") for every screen, the table's kept popups and the
// table's option-menu hook.
void install();

// The settings button: the menu of the current (seated, boss) state, rebuilt only when that
// state changed.
void showOptionMenu(BoardScreen& board);
// One option of the menu by its code; an unknown code is traced and ignored.
void onOption(BoardScreen& board, int code);
// The boss's new stake from the stake dialog's text.
void requestSetBet(BoardScreen& board, const std::string& text);

// Xet (action 52): the playing players other than me; a pick asks requestXet.
void showXet(BoardScreen& board);
// The xet on that user, while the action menu holds 52 and the user plays this hand.
void requestXet(BoardScreen& board, const std::string& user);
// Phom's send-card choice for that card key (0: every entry); a pick sends 28 while the menu
// holds it. Malformed entries are skipped with a trace line.
void showSendCard(BoardScreen& board, const std::string& choices, int cardKey);
// One own card to choose; a pick sends 103 with its key.
void showChoiceCard(BoardScreen& board, const std::vector<Card*>& cards);

FloatingPopup* optionMenu(BoardScreen& board);
CardPopup* stakePopup(BoardScreen& board);
CardPopup* choicePopup(BoardScreen& board);
CardPopup* xetPopup(BoardScreen& board);

}  // namespace table_options
