#pragma once

#include <string>

class GameScreen;
class Packet;

// The shared packet handlers: the last stage of every game screen's packet routing. They hold
// what must work on every screen (transfers, private lines, invitations, profiles, notices,
// prompts, the arena entry); the login, logout and quick-registration replies go to the login
// session. Popups and screens of the later folders are reached by name (PopupRegistry,
// ScreenFactory). Main thread only.
namespace shared {

inline constexpr int kJoinBoard = 13;
inline constexpr int kTransfer = 16;
inline constexpr int kChat = 33;
inline constexpr int kChat2 = 149;
inline constexpr int kLogin = 34;
inline constexpr int kLogout = 35;
inline constexpr int kInvite = 48;
inline constexpr int kNews = 50;
inline constexpr int kProfile = 58;
inline constexpr int kTopUp = 71;
inline constexpr int kNotice = 72;
inline constexpr int kSmsHelp = 74;
inline constexpr int kUserInfo = 113;
inline constexpr int kLevelReward = 144;
inline constexpr int kQuickRegistration = 146;
inline constexpr int kJsonReply = 150;
inline constexpr int kToast = 151;
inline constexpr int kArena = 153;

// The system sender, whose private lines are dropped in restricted mode.
inline constexpr const char* kSystemSender = "vexmora";
inline constexpr int kTournamentChips = 2;
// Decoded private lines shorter than this are shown in the banner as they are.
inline constexpr size_t kBannerTextLimit = 30;
inline constexpr int kBannerType = 2;
inline constexpr double kInviteGapSeconds = 5;
inline constexpr float kInviteDispatchDelay = 0.3f;
inline constexpr float kToastSeconds = 3;

// Handles one packet on the screen; true when it was one of the shared commands.
bool handlePacket(GameScreen& screen, Packet* packet);

// Account figures of a user packet into the manager (loadAccountInfo, with readVipType,
// screens/session/account_info.h); a missing attribute leaves its value as it is.
void loadInfo(Packet& packet);
// Decodes the news packet once (it then carries "auto") and opens it in the shell's web view.
void showNews(Packet& packet);
// The update prompt; a declined optional prompt is not shown again until the manager starts
// again (its update-declined flag). A forced one stops the application whatever is chosen.
void openUpdate(GameScreen& screen, const std::string& text, const std::string& link, bool force);
// The prompt's OK: an http or https link opens in the browser, "sms://number:text" sends the
// text to the number, anything else does nothing.
void openUpdateLink(const std::string& link);
void resetForTest();

}  // namespace shared
