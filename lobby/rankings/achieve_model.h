#pragma once

#include <string>
#include <vector>

class Packet;

// What the TOP rankings and news screen shows, decided without a scene: its tabs, each ranking
// row's texts and pictures, each news row's button and what a tap on a row does.
namespace achieve {

inline constexpr int kGameTopCommand = 68;
inline constexpr int kOverallCommand = 69;
inline constexpr int kVipCommand = 120;
inline constexpr int kNewsCommand = 80;
inline constexpr int kNewsOpenCommand = 81;
inline constexpr int kNewsDoneCommand = 82;
inline constexpr int kListJson = 70;
inline constexpr int kProfileCommand = 58;
inline constexpr int kNewsSub = 1;
inline constexpr int kMailSub = 2;
inline constexpr int kNoGame = -1;

inline constexpr int kOverallText = 273;
inline constexpr int kNewsTabText = 66;
inline constexpr int kMailTabText = 65;
inline constexpr int kNewsTitleText = 60;
inline constexpr int kPlayingText = 195;
inline constexpr int kDeleteText = 69;
inline constexpr int kConfirmText = 256;
inline constexpr int kConfirmArgText = 180;

// Click codes of the rows.
inline constexpr int kPlayCode = 13;
inline constexpr int kRowCode = 58;
inline constexpr int kRowCodeToo = 70;
inline constexpr int kNewsCode = 81;
inline constexpr int kNewsButtonCode = 82;

struct Tab {
  std::string title;
  int command;
  int subId;
};

// "TOP VIP" for 120, "TOP " + text 273 for 69, "TOP " + the game's name for 68 ("" without a
// name); all upper case.
std::string tabName(int command, int gameId);
// The VIP tab, the overall one and one per named game of 7, 8, 2, 3, 6, 4, 5, 11, 1, 0, 12, 9.
std::vector<Tab> rankingTabs();
// Text 66 (sub 1) and text 65 (sub 2) outside the restricted mode, only the latter in it.
std::vector<Tab> newsTabs(bool restricted);

// A ranking row's game: "gid", and kNoGame for a row without one, so that such a row shows the
// online state and no play button (no tap joins a table of game 0).
int rowGame(const Packet& row);

// A ranking row as shown at `index` of a tab of `command`.
struct RankRow {
  std::string rank;    // index + 1
  int rankStyle = 7;   // the digit style: 8 for the top three
  bool ring = false;   // the top-three ring over the avatar
  std::string name;    // "username", upper case
  std::string status;  // "" hides the status line
  bool playButton = false;
  std::string stateImage;  // online or offline, without the play button
  std::string badge;       // "" for none
  std::string detail;
  std::string value;
  bool levelWord = false;  // the word "Level" left of the value
  int vip = 0;             // 0 to 7
  int avatarVip = 0;       // the avatar's VIP frame
};

// Decides the row and marks its packet the first time: the status is then kept decoded ("auto"
// 1, "status" the text shown), so a row shown again is never decoded twice.
RankRow rankRow(Packet& row, int command, int index);

// A news row's button.
enum class NewsButton { Hidden, Delete, Hot };
struct NewsRow {
  std::string title;
  bool isNew = true;
  NewsButton button = NewsButton::Hidden;
};
NewsRow newsRow(const Packet& row);

// What a tap on a row asks for.
enum class Tap { None, Join, Profile, OpenNews, ConfirmDone };
Tap tapAction(int code, const Packet& row);

}  // namespace achieve
