#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/geometry.h"
#include "lobby/home/home_list.h"
#include "lobby/tickers/ads_listener.h"
#include "screens/game/game_screen.h"

class Ads;
class Avatar;
class ButtonInterface;
class BaseButton;
class Dot;
class FadeImage;
class FadeSequence;
class HomeHelpPopup;
class Obj;
class Popup;
class Scroller;

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The lobby's main screen: the game grid, the top icons with their badges, the bottom bar with
// the player's name and gold, and the lobby data (JSON 130) that keeps the badges current. The
// screens a tap opens belong to other folders and are opened through the screen registry by
// name; the notification centre's count and the unread chat lines come through home::ports().
// Main thread only.
class HomeScreen : public GameScreen, public AdsListener {
 public:
  static constexpr int kLobbyJson = 130;
  static constexpr int kUserInfoCommand = 113;
  static constexpr int kArenaCommand = 153;
  static constexpr int kProfileCommand = 58;
  static constexpr int kEventJson = 90;
  static constexpr int kTopIconCount = 6;
  static constexpr int kHelpIconCode = 5;
  static constexpr int kAgeIconCode = 6;
  static constexpr int kLogoutText = 231;
  static constexpr int kAutoLoginText = 114;
  static constexpr int kAgeText = 4;
  static constexpr int kDisabledText = 112;
  static constexpr int kPasswordLogin = 0;
  static constexpr float kDisabledToastSeconds = 3;
  static constexpr float kLogoutWaitingSeconds = 3;
  static constexpr float kBarSlide = 200;
  static constexpr float kBarSeconds = 0.5f;
  static constexpr int kMoneyTextDigits = 10;
  static constexpr int kLightZ = 10;

  HomeScreen() = default;
  ~HomeScreen() override;
  static HomeScreen* create();

  bool init() override;
  std::string getName() const override;
  bool onPacket(Packet* packet) override;
  void onResume() override;
  bool back() override;
  // Only type 130 is taken.
  bool prepareJson(int type, int errorCode, const std::string& message, Obj* data,
                   Obj* json) override;
  void onMoneyChanged(long long amount) override;
  void onChatRecv(Packet* packet) override;
  void onNotifyChanged(Packet* item) override;
  // A notice for the message bar: its text and action code.
  void onAds(NotifyItem* item) override;
  void onAdsChanged(bool shown) override {}
  // A game the server switched off toasts its name.
  void onGameClosed(int gameId) override;

  void updateView();
  void updateNotify();
  void onTopIconClicked(int code);
  // A tap on the grid cell of kept index i.
  void onGameClicked(size_t index);
  void onArenaClicked();
  void onAvatarClicked();
  void onEventClicked();
  // The help popup, built on first use.
  HomeHelpPopup* getHelpPopup();

  // --- what the tests read
  const std::vector<home::HomeEntry>& gameEntries() const { return entries_; }
  const std::vector<BaseButton*>& gameButtons() const { return buttons_; }
  Scroller* getGrid() const { return grid_; }
  int topIconCode(int position) const { return topCodes_.at(position); }
  BaseButton* topIcon(int position) const { return topIcons_.at(position); }
  int topBadge(int code) const { return topBadges_.at(code); }
  Dot* topDot(int position) const { return topDots_.at(position); }
  int gridBadge(int gameId) const;
  engine::Label* nameLabel() const { return name_; }
  engine::Label* goldLabel() const { return gold_; }
  BaseButton* topUpButton() const { return topUp_; }
  BaseButton* arenaButton() const { return arena_; }
  BaseButton* eventButton() const { return event_; }
  Avatar* avatar() const { return avatar_; }
  FadeSequence* tourTicker() const { return tourTicker_; }
  FadeSequence* eventTicker() const { return eventTicker_; }
  FadeImage* banner() const { return banner_; }
  Ads* adsBar() const { return ads_; }
  engine::Node* topBar() const { return top_; }
  engine::Node* bottomBar() const { return bottom_; }
  // The open log-out confirmation, or null.
  Popup* logoutPopup() const { return logout_.get(); }

 private:
  void createTop();
  void createBottom();
  void createGrid();
  void sendLobbyRequests();
  void setTopBadge(int code, int value);
  void setGridBadge(int gameId, int value);
  void onTopIcon(ITouchable* source);
  void onGridButton(ITouchable* source);
  void onBottomButton(ITouchable* source);
  // A light at `at` in the bottom bar that shows while the button is pressed.
  void addPressLight(ButtonInterface& button, engine::Vec2 at);

  std::vector<home::HomeEntry> entries_;
  std::vector<BaseButton*> buttons_;  // items of the grid
  std::array<int, kTopIconCount> topCodes_{};
  std::array<int, kTopIconCount> topBadges_{};
  std::array<BaseButton*, kTopIconCount> topIcons_{};
  std::array<Dot*, kTopIconCount> topDots_{};
  int badge13_ = 0;
  int badge14_ = 0;
  Dot* dot13_ = nullptr;  // on the grid cells, when those games show
  Dot* dot14_ = nullptr;
  // Children of the screen or its bars, owned by the tree.
  engine::Node* top_ = nullptr;
  engine::Node* bottom_ = nullptr;
  Scroller* grid_ = nullptr;
  FadeImage* banner_ = nullptr;
  Ads* ads_ = nullptr;
  FadeSequence* tourTicker_ = nullptr;
  FadeSequence* eventTicker_ = nullptr;
  engine::Label* name_ = nullptr;
  engine::Label* gold_ = nullptr;
  Avatar* avatar_ = nullptr;
  BaseButton* topUp_ = nullptr;
  BaseButton* arena_ = nullptr;
  BaseButton* event_ = nullptr;
  engine::Ref<HomeHelpPopup> help_;
  engine::Ref<Popup> logout_;
};
