/*
 * Turns ranking and news packets into plain row values, tabs and tap decisions, without touching a
 * node or a screen. A tab's command is the one rankRow switches on, and rowGame decides both
 * whether a play button shows and whether tapping it joins. The only state is in the packet:
 * rankRow rewrites its status and marks it, while the other functions just read.
 */
#include "lobby/rankings/achieve_model.h"

#include <algorithm>
#include <array>

#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/data/base64.h"
#include "core/entry/image_name.h"
#include "core/message/packet.h"
#include "core/text/money_format.h"
#include "lobby/games/game_ids.h"
#include "lobby/rankings/ranking_images.h"

namespace achieve {

namespace {

constexpr std::array<int, 12> kRankedGames = {7, 8, 2, 3, 6, 4, 5, 11, 1, 0, 12, 9};
constexpr int kTopThree = 3;
constexpr int kMoneyDigits = 10;
constexpr const char* kMarkKey = "auto";

const char* starOf(int index) {
  using namespace entry::ImageName;
  static constexpr std::array<const char*, 5> stars = {
      IMG_SMALL_STAR_5, IMG_SMALL_STAR_4, IMG_SMALL_STAR_3, IMG_SMALL_STAR_2, IMG_SMALL_STAR_1};
  // Clamped so that any index has a star: 0 and below give star 5, 4 and above give star 1.
  return stars[static_cast<size_t>(std::clamp(index, 0, 4))];
}

// The status the row shows, marking the packet with it once.
std::string statusOf(Packet& row, int game) {
  const std::string status = row.getString("status");
  if (status.empty()) return "";
  // A marked packet already holds the shown text; without this test, building the row again would
  // decode or format that text a second time.
  if (row.getInt(kMarkKey) == 1) return status;
  const std::string name = games::gameNameText(game, false);
  // The status is decoded from base64 only when the game has no name; otherwise a text naming the
  // game takes its place.
  const std::string shown =
      name.empty() ? entry::decodeBase64(status) : formatString(kPlayingText, name);
  row.add(kMarkKey, 1);
  row.add("status", shown);
  return shown;
}

}  // namespace

std::string tabName(int command, int gameId) {
  switch (command) {
    case kVipCommand:
      return "TOP VIP";
    case kOverallCommand:
      return "TOP " + entry::getString(kOverallText, true);
    case kGameTopCommand: {
      const std::string name = games::gameNameText(gameId, true);
      return name.empty() ? "" : "TOP " + name;
    }
    default:
      return "";
  }
}

std::vector<Tab> rankingTabs() {
  std::vector<Tab> tabs = {{tabName(kVipCommand, kNoGame), kVipCommand, kNoGame},
                           {tabName(kOverallCommand, kNoGame), kOverallCommand, kNoGame}};
  for (int game : kRankedGames) {
    std::string title = tabName(kGameTopCommand, game);
    // A game without a name gets no tab, so the twelve ids give at most 14 tabs with the two
    // above.
    if (!title.empty()) tabs.push_back({std::move(title), kGameTopCommand, game});
  }
  return tabs;
}

std::vector<Tab> newsTabs(bool restricted) {
  std::vector<Tab> tabs;
  // Restricted users lose the news tab but keep mail, so the result is never empty.
  if (!restricted) tabs.push_back({entry::getString(kNewsTabText, true), kNewsCommand, kNewsSub});
  tabs.push_back({entry::getString(kMailTabText, true), kNewsCommand, kMailSub});
  return tabs;
}

int rowGame(const Packet& row) {
  // Tests for presence because 0 is itself a ranked game and cannot stand for a missing one.
  return row.contain("gid") ? row.getInt("gid") : kNoGame;
}

RankRow rankRow(Packet& row, int command, int index) {
  using namespace entry::ImageName;
  RankRow shown;
  const bool top = index >= 0 && index < kTopThree;
  // Widened before adding, so the largest int does not overflow; index 0 shows as 1.
  shown.rank = std::to_string(static_cast<long long>(index) + 1);
  shown.rankStyle = top ? 8 : 7;
  shown.ring = top;
  shown.name = entry::convertToUpper(row.getString("username"));
  const int game = rowGame(row);
  shown.status = statusOf(row, game);
  shown.playButton = game != kNoGame;
  if (!shown.playButton) {
    shown.stateImage = row.getInt("online") != 0 ? IMG_ONLINE_STATE : IMG_OFFLINE_STATE;
  }
  // When present, "viptype2" wins even if it is 0. The clamp below keeps the level within the
  // range used for the icon name.
  const int vip = row.contain("viptype2") ? row.getInt("viptype2") : row.getInt("viptype");
  shown.vip = std::clamp(vip, 0, entry::kVipLevels);
  // The VIP ranking already shows the level in its badge, so the avatar gets 0 there.
  shown.avatarVip = command == kVipCommand ? 0 : shown.vip;
  const std::string money = formatMoney(row.getInt64("money"), kMoneyDigits);
  switch (command) {
    // Here the level is the main value and the money the detail; the other two rankings have them
    // the other way round.
    case kGameTopCommand:
      shown.detail = "(" + money + " Gold)";
      shown.value = row.getString("level");
      shown.badge = starOf(index);
      shown.levelWord = true;
      break;
    case kOverallCommand:
    case kVipCommand:
      shown.badge = command == kVipCommand ? entry::vipIconName(shown.vip)
                                           : std::string(top ? IMG_VANG_1 : IMG_VANG_2);
      shown.detail = "(Level " + row.getString("level") + ")";
      shown.value = money + " Gold";
      break;
    default:
      break;
  }
  return shown;
}

NewsRow newsRow(const Packet& row) {
  NewsRow shown;
  shown.title = row.getString("title");
  // A row without "isNew" counts as new.
  shown.isNew = row.getInt("isNew", 1) != 0;
  // Tested first, so a mail row gets the delete button even when it is marked hot.
  if (row.getInt("iType") == kMailSub) {
    shown.button = NewsButton::Delete;
  } else if (row.getInt("isHot") != 0) {
    shown.button = NewsButton::Hot;
  }
  return shown;
}

Tap tapAction(int code, const Packet& row) {
  switch (code) {
    case kPlayCode:
      // A player who is in no game cannot be joined, so the tap does nothing.
      return rowGame(row) == kNoGame ? Tap::None : Tap::Join;
    case kRowCode:
    case kRowCodeToo:
      return Tap::Profile;
    case kNewsCode:
      return Tap::OpenNews;
    case kNewsButtonCode:
      return Tap::ConfirmDone;
    default:
      return Tap::None;
  }
}

}  // namespace achieve
