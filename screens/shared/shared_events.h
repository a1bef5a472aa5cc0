#pragma once

#include <string>

#include "ui/dialog/dialog_codes.h"

class GameScreen;
class LocalEvent;

// The reactions every game screen shares: local events that neither a popup nor the screen took
// (the shell's login token, purchase results, contact and friend lists, waiting-layer control,
// reply messages, the connection's events), the button codes that mean the same on every screen,
// and the notice shortcuts of the home screen.
namespace shared_events {

// Shared button codes.
enum Click : int {
  kHotline = -800,
  kPasswordHelp = -801,
  kCancel = dialog::kCancelCode,
  kConfirm = dialog::kOkCode,
  kSettings = -804,
  kTopUp = -806,
  kBack = -808,
  kTerms = -809,
  kNotices = -810,
  kScreenshot = -814,
  kSendChip = -816,
};

// Shell events.
enum Event : int {
  kFriendList = -1032,
  kContactList = -1026,
  kShowWaiting = -1024,
  kPurchase = -1018,
  kPurchaseRestored = -1017,
  kShowWaitingToo = -1014,
  kLoginToken = -1013,
  kHideWaiting = -1012,
};

// The last stage of event routing; true when the code has a shared meaning.
bool handleEvent(GameScreen& screen, const LocalEvent& event);

// A shared button code; true when taken. Unknown codes are answered with text 263 by the caller.
// The click's point (x, y) is not used: a screenshot is shared from the top left corner.
bool handleClick(GameScreen& screen, int code, float x, float y);

// A notice's action code, acted on only while the home screen is current.
void notifyClicked(GameScreen& screen, int action);

// The contact list the shell sent last (event -1026) and whether one came.
const std::string& contactList();
bool contactListLoaded();
void resetContactList();

}  // namespace shared_events
