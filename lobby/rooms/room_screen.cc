/*
 * Shows a game's rooms as pages under column tabs, with a title bar, sort buttons and play-now.
 * The room list fills map_ once; the focused tab then picks currentRooms_, which feeds both the
 * title bar and the pager. The pager calls getPage, which sorts a room's tables and hands them to
 * a BoardPage, and that page asks for the tables if there are none. Table lists come back through
 * onPacket, mark their room as changed and reach the page through refreshPages, at once or when
 * scrolling stops. Packets that arrive before init has finished wait in early_.
 */
#include "lobby/rooms/room_screen.h"

#include <algorithm>

#include "core/app/screen_registry.h"
#include "core/entry/scale.h"
#include "core/games/room_game.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "lobby/home/home_images.h"
#include "lobby/home/home_ports.h"
#include "lobby/join/join_table.h"
#include "lobby/rooms/board_page.h"
#include "lobby/rooms/room_images.h"
#include "lobby/rooms/room_item.h"
#include "screens/registry/screen_args.h"
#include "screens/shared/shared_events.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/buttons/base_button.h"
#include "ui/scroll/scroll_page.h"
#include "ui/tabs/split_indicator.h"
#include "ui/tabs/split_item.h"
#include "ui/widgets/dot.h"

namespace {

namespace img = entry::ImageName;
using entry::scalef;

constexpr int kHeaderZ = 1;  // the screen base has a kBackgroundZ of its own
constexpr int kTabsZ = 3;
constexpr int kRoomBarZ = 4;
constexpr int kButtonZ = 10;
constexpr float kPlayNowLeft = 120;
constexpr float kPlayNowDrop = 130;
constexpr float kNotifyRight = 20;
constexpr float kNotifyDrop = 10;
constexpr float kDotOffset = 20;
constexpr float kBackMargin = 20;
constexpr float kBackBottom = 10;

engine::Size visibleSize() {
  return engine::Director::getInstance().getVisibleSize();
}

}  // namespace

RoomScreen* RoomScreen::create(const Packet& args) {
  // A missing column, room or level becomes -1, which means none was asked for.
  return create(args.getInt(screen_args::kGameId), args.getInt(screen_args::kColumn, -1),
                args.getInt(screen_args::kRoomId, -1), args.getInt(screen_args::kRoomLevel, -1));
}

RoomScreen* RoomScreen::create(int gameId, int column, int roomId, int roomLevel) {
  RoomScreen* screen = make<RoomScreen>();
  screen->configure(gameId, column, roomId, roomLevel);
  return screen;
}

// createTabs reads the game, column and level, and createSortButtons reads the sort state, so this
// has to run before init.
void RoomScreen::configure(int gameId, int column, int roomId, int roomLevel) {
  gameId_ = gameId;
  givenColumn_ = column;
  focusRoomId_ = roomId;
  givenLevel_ = roomLevel;
  if (GameManager* manager = GameManager::getInstance()) loadSort(manager->settings());
}

// Stores the sort order that configure loads for the next room screen. pager_ and tabs_ are still
// null if init stopped early.
RoomScreen::~RoomScreen() {
  if (GameManager* manager = GameManager::getInstance()) saveSort(manager->settings());
  // The views may outlive the screen while someone holds them; they must not call back.
  if (pager_) {
    pager_->setAdapter(nullptr);
    pager_->setListener(nullptr);
  }
  if (tabs_) tabs_->setTabListener(nullptr);
}

std::string RoomScreen::getName() const {
  return screen_name::kRoom;
}

bool RoomScreen::init() {
  if (!GameScreen::init()) return false;
  loadPlist("listboard.plist");
  loadPlist("homes.plist");
  const engine::Size visible = visibleSize();

  // The pager and the room bar must exist before createTabs: setting a tab's focus can lead
  // through onFocusChanged to focusAtTab, which uses both.
  pager_ =
      ScrollPage::create(this, engine::Size(visible.width, visible.height - scalef(kHeaderHeight)));
  if (!pager_) return false;
  pager_->setAnchorPoint(engine::Vec2(0, 0));
  pager_->setPosition(0, 0);
  pager_->setListener(this);
  pager_->setClipable(true);
  addTouchAndChild(pager_, 0);

  roomBar_ = TitleIndicator::create(
      engine::Size(visible.width - scalef(kRoomBarRight), scalef(kRoomBarHeight)), nullptr);
  if (!roomBar_) return false;
  roomBar_->setAnchorPoint(engine::Vec2(0, 0));
  roomBar_->setPosition(0, visible.height - scalef(kRoomBarDrop));
  roomBar_->setScrollPage(pager_);
  addTouchAndChild(roomBar_, kRoomBarZ);

  engine::NineSliceSprite* header = engine::NineSliceSprite::create();
  setScale9Image(header, img::IMG_LISTPHONG_BG_1);
  header->setPreferredSize(engine::Size(visible.width, scalef(kBackgroundHeight)));
  header->setAnchorPoint(engine::Vec2(0, 1));
  header->setPosition(0, visible.height);
  addChild(header, kHeaderZ);

  playNow_ = BaseButton::create(img::IMG_LISTPHONG_CHOINGAY, true);
  playNow_->setPosition(visible.width - scalef(kPlayNowLeft),
                        visible.height - scalef(kPlayNowDrop));
  playNow_->setOnClick(this, &RoomScreen::onPlayNow, kPlayNowCode);
  addTouchAndChild(playNow_, kButtonZ);
  addBackButton(scalef(kBackMargin), scalef(kBackBottom));

  createTabs(visible.width, visible.height);
  createSortButtons(visible.width);

  BaseButton* notices = BaseButton::create(img::IMG_HOME_ICON_THONGBAO, true);
  notices->setAnchorPoint(engine::Vec2(1, 1));
  notices->setPosition(visible.width - scalef(kNotifyRight), visible.height - scalef(kNotifyDrop));
  notices->setOnClick(this, shared_events::kNotices);
  addTouchAndChild(notices, kButtonZ);
  const engine::Size size = notices->getContentSize();
  dot_ = Dot::create(img::IMG_HOME_BG_NC, scalef(kDotSize), kDotColour);
  dot_->setPosition(size.width / 2 - scalef(kDotOffset), size.height / 2 + scalef(kDotOffset));
  notices->addChild(dot_, 1);
  // Gives the dot its first value; the packet argument isn't read.
  onNotifyChanged(nullptr);

  // Must be set before the replay, or onPacket would put the packets back in the queue. Swapping
  // them into a local list keeps them referenced and lets the loop run on a list that no handler
  // can change.
  built_ = true;
  std::vector<engine::Ref<Packet>> early;
  early.swap(early_);
  for (const engine::Ref<Packet>& packet : early) onPacket(packet.get());
  return true;
}

void RoomScreen::createTabs(float width, float top) {
  tabColumns_ = rooms::tabColumns(manager_->isSpecial());
  tabs_ = SplitIndicator::create(engine::Size(width, scalef(kTabsHeight)), this);
  tabs_->setAnchorPoint(engine::Vec2(0, 1));
  tabs_->setPosition(0, top);
  const float count = static_cast<float>(tabColumns_.size());
  // Tabs share the width left after the spare part, up to a largest width, so an account with a
  // fourth tab gets narrower ones where space is short.
  tabs_->setItemWidth(std::min(scalef(kTabMostWidth), (width - scalef(kTabsSpare)) / count));
  for (int column : tabColumns_) {
    SplitItem* tab = tabs_->addTab(-1);
    // The tag records the column, which differs from the tab's index: index 0 is column 1 and
    // index 1 is column 0.
    tab->setTag(column);
    tab->setContent(addSprite(nullptr, rooms::tabImage(gameId_, column), engine::Vec2()),
                    scalef(kTabImageRise));
  }
  addTouchAndChild(tabs_, kTabsZ);
  // Without a given level and column this is -1, no tab matches, and the first tab gets the focus.
  const int first = rooms::initialColumn(givenLevel_, givenColumn_);
  tabs_->setFocusIndex(rooms::tabIndexOf(tabColumns_, first), false);
}

void RoomScreen::createSortButtons(float width) {
  playersButton_ = BaseButton::create(img::IMG_LISTPHONG_BG_BT, true);
  // Mirrored about its right edge, so it still covers the bottom-left corner.
  playersButton_->setAnchorPoint(engine::Vec2(1, 0));
  playersButton_->setScaleX(-1);
  playersButton_->setPosition(0, 0);
  playersArrow_ =
      addSprite(playersButton_, img::IMG_LISTPHONG_MUITEN2, engine::Vec2(scalef(25), scalef(25)));
  // Both sort buttons share one handler, which tells them apart by their code.
  playersButton_->setOnClick(this, &RoomScreen::onTabSelected, kPlayersButton);
  addTouchAndChild(playersButton_, kButtonZ);

  moneyButton_ = BaseButton::create(img::IMG_LISTPHONG_BG_BT, true);
  moneyButton_->setAnchorPoint(engine::Vec2(1, 0));
  moneyButton_->setPosition(width, 0);
  moneyArrow_ =
      addSprite(moneyButton_, img::IMG_LISTPHONG_MUITEN, engine::Vec2(scalef(51), scalef(25)));
  moneyButton_->setOnClick(this, &RoomScreen::onTabSelected, kMoneyButton);
  addTouchAndChild(moneyButton_, kButtonZ);

  // The arrows start from the sort state already loaded, not from a fixed direction.
  playersArrow_->setFlippedY(playersAscending());
  moneyArrow_->setFlippedY(moneyAscending());
}

// Returns true for the two list commands, including those held back until the screen is built, and
// false for everything else.
bool RoomScreen::onPacket(Packet* packet) {
  if (!packet) return false;
  const int id = packet->getName();
  if (id != kRoomListCommand && id != kTableListCommand) return false;
  if (!built_) {
    early_.emplace_back(packet);
    return true;
  }
  // A handler can leave for the home screen, which may drop the last outside reference to this
  // one. These two keep the screen and the packet alive until the handler returns.
  engine::Ref<RoomScreen> keep(this);
  engine::Ref<Packet> hold(packet);
  if (id == kRoomListCommand) {
    onRoomList(*packet);
  } else {
    onTableList(*packet);
  }
  return true;
}

void RoomScreen::onRoomList(Packet& reply) {
  // Checked before the map, so an error or an empty list leads home even when rooms are already
  // shown.
  if (reply.getInt("code") != 0 || reply.getChildCount() == 0) {
    trace::emit("rooms", "no rooms (code " + reply.getString("code", "0") + "), going home");
    gotoHomeScreen();
    return;
  }
  if (map_.isFilled()) {
    trace::emit("rooms", "a second room list ignored");
    return;
  }
  const int current = manager_->getGameId();
  // A reply without "gid" counts as one for the current game.
  if (reply.getInt("gid", current) != current) {
    trace::emit("rooms", "room list of game " + reply.getString("gid") + " ignored");
    return;
  }
  roomBar_->clearItem();
  map_.fill(reply);
  const int focused = tabs_->getFocusedIndex();
  // The tab may have been changed while the list was on its way, so the focus is read now. A focus
  // of -1, meaning none, is taken as the first tab.
  focusAtTab(tabColumns_.at(static_cast<size_t>(std::max(focused, 0))));
  hideWaiting();
}

void RoomScreen::onTableList(Packet& reply) {
  // Compares through sameRooms instead of by equal ids, so a game that shares its rooms with the
  // current one is accepted too.
  if (!games::sameRooms(reply.getInt("gid"), manager_->getGameId())) {
    trace::emit("rooms", "table list of game " + reply.getString("gid") + " ignored");
    return;
  }
  // Looks through every tab by the room's own column, so a list for a room outside the current tab
  // is stored as well.
  BoardPageInfo* room = map_.find(reply.getInt("rid"), reply.getInt("rcolumn"));
  if (!room) {
    trace::emit("rooms", "table list of unknown room " + reply.getString("rid") + " column " +
                             reply.getString("rcolumn") + " ignored");
    return;
  }
  room->finishDownload(reply);
  // During a drag or a scroll the room just keeps its changed flag, and onScrollChanged updates
  // the page once the pager stops.
  if (pager_->isStopped() && !pager_->isDragging()) refreshPages();
}

void RoomScreen::focusAtTab(int column) {
  currentColumn_ = column;
  // A copy of the list, whose references point to the same rooms as the map, so tables stored
  // there show up here.
  currentRooms_ = map_.column(column);
  roomBar_->clearItem();
  for (const engine::Ref<BoardPageInfo>& room : currentRooms_) {
    roomBar_->addItem(RoomItem::create(room.get()), -1);
  }
  // The pager's pages belong to the former tab, so they must be bound again before the focus is
  // set.
  pager_->setState(Scroller::kRebind);
  int index = 0;
  // The room asked for at the start is used once, when its tab first has rooms, and then forgotten
  // whether it was found or not. Until the list arrives currentRooms_ is empty and the wish is
  // kept. Later tab changes open at the first room.
  if (focusRoomId_ >= 0 && !currentRooms_.empty()) {
    auto it = std::find_if(currentRooms_.begin(), currentRooms_.end(),
                           [this](const auto& room) { return room->getRoomID() == focusRoomId_; });
    if (it != currentRooms_.end()) index = static_cast<int>(it - currentRooms_.begin());
    focusRoomId_ = -1;
  }
  roomBar_->setFocusIndex(index, false);
}

void RoomScreen::onFocusChanged(int index, TitleIndicator* bar, bool animated) {
  // Focus changes of any other bar are ignored; tabs_ alone selects a column.
  if (bar != tabs_ || index < 0 || static_cast<size_t>(index) >= tabColumns_.size()) return;
  focusAtTab(tabColumns_[static_cast<size_t>(index)]);
}

int RoomScreen::getPageCount() {
  return static_cast<int>(currentRooms_.size());
}

engine::Node* RoomScreen::getPage(int index, engine::Node* reuse) {
  if (index < 0 || index >= getPageCount()) return nullptr;
  auto* page = dynamic_cast<BoardPage*>(reuse);
  if (!page) {
    page = BoardPage::create(pager_->getViewSize());
    if (!page) return nullptr;
  }
  BoardPageInfo* room = currentRooms_[static_cast<size_t>(index)].get();
  // Sorts the room's own list in place, so the grid's indices follow the chosen order. The changed
  // flag then makes prepareShow rebind the grid even when the page already shows this room, and
  // prepareShow clears it again.
  sort(room->tables());
  room->setChanged(true);
  page->prepareShow(room);
  return page;
}

// Null before the pager exists and for an index that has no page at the moment, which callers use
// as their test.
BoardPage* RoomScreen::pageAt(int index) const {
  return pager_ ? dynamic_cast<BoardPage*>(pager_->getItemAt(index)) : nullptr;
}

void RoomScreen::onScrollChanged(bool stopped) {
  if (stopped) refreshPages();
}

void RoomScreen::refreshPages() {
  for (int i = getPageCount() - 1; i >= 0; --i) {
    // A changed room without a page keeps its flag; getPage gives it fresh content when it comes
    // into view.
    if (currentRooms_[static_cast<size_t>(i)]->isChanged() && pageAt(i)) pager_->updateItemAt(i);
  }
}

// Ignores the changed flag, because a new sort order affects shown pages whose lists are the same.
void RoomScreen::reloadShownPages() {
  for (int i = getPageCount() - 1; i >= 0; --i) {
    if (pageAt(i)) pager_->updateItemAt(i);
  }
}

void RoomScreen::onTabSelected(ITouchable* source) {
  if (!source) return;
  // The selection comes first: the arrows read the new state, and the reload sorts by it in
  // getPage.
  select(source->getCode());
  playersArrow_->setFlippedY(playersAscending());
  moneyArrow_->setFlippedY(moneyAscending());
  reloadShownPages();
}

void RoomScreen::onPlayNow(ITouchable* source) {
  // Uses the tab in view: on columns 2 and 3 the column sent is 0, while the level is still that
  // of the tab's first room.
  join::playNow(*this, manager_->getGameId(), rooms::playNowColumn(currentColumn_),
                rooms::playNowLevel(currentRooms_));
}

bool RoomScreen::back() {
  gotoHomeScreen();
  return true;
}

void RoomScreen::onNotifyChanged(Packet* item) {
  // The count comes from the shared home state, not from the packet. The dot is missing until init
  // creates it, so an earlier call does nothing.
  if (dot_) dot_->setValue(home::notifyCount());
}
