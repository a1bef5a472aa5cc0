#pragma once

#include <string>

class BoardScreen;
class CardPopup;
class FloatingPopup;
class GameScreen;

// The table's option menu and the popups it opens: filled into the table's hooks and the popup
// registry at start-up (installTableOptions). Main thread only.
namespace table_options {

// Names of the popups the table keeps (GameScreen::cachedPopup).
inline constexpr const char* kOptionMenu = "TableOptionMenu";
inline constexpr const char* kStakePopup = "TableStakePopup";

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

FloatingPopup* optionMenu(BoardScreen& board);
CardPopup* stakePopup(BoardScreen& board);

}  // namespace table_options
