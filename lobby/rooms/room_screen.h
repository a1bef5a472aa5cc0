#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "lobby/rooms/room_map.h"
#include "lobby/rooms/sort_manager.h"
#include "screens/game/game_screen.h"
#include "ui/scroll/scroll_adapters.h"
#include "ui/scroll/scroller_listener.h"
#include "ui/tabs/title_item.h"

namespace engine {
class Sprite;
}
class BaseButton;
class BoardPage;
class Dot;
class ScrollPage;
class SplitIndicator;
class TitleIndicator;

// A table game's rooms and their tables: column tabs on top, a bar of room names over a pager
// with one page per room of the column, each page a grid of the room's tables sorted as the
// player chose. The rooms come once (reply 10), a room's tables when its page first shows and
// on a pull (reply 11). A table tap joins it; play-now leaves the table to the server. Made by
// GameScreen::gotoListBoard with the column, room and level to focus. Main thread only.
class RoomScreen : public GameScreen,
                   public ScrollPageAdapter,
                   public ScrollerListener,
                   public TitleIndicatorListener,
                   public SortManager {
 public:
  static constexpr int kRoomListCommand = 10;
  static constexpr int kTableListCommand = 11;
  static constexpr float kHeaderHeight = 173;
  static constexpr float kRoomBarRight = 275;
  static constexpr float kRoomBarHeight = 60;
  static constexpr float kRoomBarDrop = 160;
  static constexpr float kBackgroundHeight = 190;
  static constexpr float kTabsHeight = 113;
  static constexpr float kTabMostWidth = 350;
  static constexpr float kTabsSpare = 240;
  static constexpr float kTabImageRise = 5;
  static constexpr int kPlayNowCode = 2;
  static constexpr int kDotColour = 0xBA0606;
  static constexpr float kDotSize = 25;

  // Made with the arguments of screen_args::roomList, the sort read from the settings.
  static RoomScreen* create(const Packet& args);
  static RoomScreen* create(int gameId, int column, int roomId, int roomLevel);
  ~RoomScreen() override;

  bool init() override;
  std::string getName() const override;
  // Takes the room list (10) and table lists (11).
  bool onPacket(Packet* packet) override;
  // Home.
  bool back() override;
  void onNotifyChanged(Packet* item) override;

  // --- ScrollPageAdapter
  int getPageCount() override;
  engine::Node* getPage(int index, engine::Node* reuse) override;
  // --- ScrollerListener of the pager: once it rests, changed rooms show again.
  void onScrollChanged(bool stopped) override;
  // --- TitleIndicatorListener of the column tabs
  void onFocusChanged(int index, TitleIndicator* bar, bool animated) override;

  // Shows the rooms of a column, focusing the room to focus when it is among them.
  void focusAtTab(int column);
  // The sort buttons (codes 0 players, 1 stake).
  void onTabSelected(ITouchable* source);
  void onPlayNow(ITouchable* source);
  // Every shown page of a room whose tables changed shows them again.
  void refreshPages();

  // --- what the tests read
  const rooms::RoomMap& roomMap() const { return map_; }
  const rooms::RoomList& currentRooms() const { return currentRooms_; }
  int currentColumn() const { return currentColumn_; }
  const std::vector<int>& tabColumns() const { return tabColumns_; }
  ScrollPage* getPager() const { return pager_; }
  TitleIndicator* getRoomBar() const { return roomBar_; }
  SplitIndicator* getTabs() const { return tabs_; }
  // The shown page of room index i, or null.
  BoardPage* pageAt(int index) const;
  BaseButton* sortButton(int code) const { return code == 0 ? playersButton_ : moneyButton_; }
  engine::Sprite* sortArrow(int code) const { return code == 0 ? playersArrow_ : moneyArrow_; }
  BaseButton* playNowButton() const { return playNow_; }
  Dot* notifyDot() const { return dot_; }

 protected:
  RoomScreen() = default;
  friend class GameScreen;
  // What create makes the screen with; the sort comes from the settings.
  void configure(int gameId, int column, int roomId, int roomLevel);

 private:
  void onRoomList(Packet& reply);
  void onTableList(Packet& reply);
  void createTabs(float width, float top);
  void createSortButtons(float width);
  void reloadShownPages();

  int gameId_ = 0;
  int focusRoomId_ = -1;
  int givenLevel_ = -1;
  int givenColumn_ = -1;
  int currentColumn_ = -1;
  rooms::RoomMap map_;
  rooms::RoomList currentRooms_;
  std::vector<int> tabColumns_;
  // Packets that arrived before the screen was built, taken once it is.
  std::vector<engine::Ref<Packet>> early_;
  bool built_ = false;
  // Children, owned by the tree.
  ScrollPage* pager_ = nullptr;
  TitleIndicator* roomBar_ = nullptr;
  SplitIndicator* tabs_ = nullptr;
  BaseButton* playersButton_ = nullptr;
  BaseButton* moneyButton_ = nullptr;
  engine::Sprite* playersArrow_ = nullptr;
  engine::Sprite* moneyArrow_ = nullptr;
  BaseButton* playNow_ = nullptr;
  Dot* dot_ = nullptr;
};
