/*
 * Shows one room's tables in a scroll grid and runs pull to refresh on it. The grid asks the page
 * for its cells through the adapter calls, and a tap on a cell comes back through globalClick,
 * which sends the join request. prepareShow swaps in a room, asks for its tables when it has none
 * and starts the countdown that enables refreshing again. A pull goes through onPress, onDrag and
 * onRelease while onScrollChanged moves the circle; tracking_, armed_, pulled_ and the tag of the
 * hide action carry the state between them.
 */
#include "lobby/rooms/board_page.h"

#include <algorithm>
#include <cmath>

#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/sprite.h"
#include "lobby/join/join_table.h"
#include "lobby/rooms/board_info.h"
#include "lobby/rooms/board_item.h"
#include "lobby/rooms/board_page_info.h"
#include "lobby/rooms/room_images.h"
#include "screens/game/game_screen.h"
#include "ui/builders/node_builders.h"
#include "ui/dialog/dialog_images.h"
#include "ui/scroll/scroll_grid.h"

namespace {

namespace img = entry::ImageName;
using entry::scalef;

constexpr const char* kEnableKey = "enableCircle";
constexpr int kHideTag = 0x7e1;
constexpr int kTableCode = 0;

}  // namespace

BoardPage* BoardPage::create(const engine::Size& size) {
  return engine::createAutoreleased<BoardPage>(size);
}

BoardPage::~BoardPage() {
  // The grid may outlive the page while someone holds it; it must not call back into it.
  if (grid_) {
    grid_->setAdapter(nullptr);
    grid_->setListener(nullptr);
  }
}

bool BoardPage::init(const engine::Size& size) {
  if (!TouchControl::init()) return false;
  // The pager places its pages by their centres.
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  setContentSize(size);
  grid_ = ScrollGrid::create(this, size);
  if (!grid_) return false;
  grid_->setItemSpace(scalef(kGapAcross), scalef(kGapDown));
  grid_->setPaddingTop(scalef(kPadding));
  grid_->setPaddingBottom(scalef(kPadding));
  grid_->setListener(this);
  grid_->setClipable(true);
  addTouchAndChild(grid_, 0);

  spinner_ =
      addSprite(this, img::IMG_SPLASH_LOADDING, engine::Vec2(size.width / 2, size.height / 2));
  spinner_->setVisible(false);
  circle_ = addSprite(this, img::IMG_LISTPHONG_REF,
                      engine::Vec2(size.width / 2, size.height + scalef(kCircleStart)));
  circle_->setVisible(false);
  showOpacity();
  return true;
}

void BoardPage::prepareShow(BoardPageInfo* room) {
  // Holds the former room until the end, so its address can't be freed and reused before the
  // comparison below.
  engine::Ref<BoardPageInfo> before = room_;
  room_ = room;
  if (!room) return;
  const bool other = room != before.get();
  // Must come before the waiting test and the countdown: a request that goes out sets the loading
  // flag and the request time that both of them read.
  if (room->getTables().empty()) room->refresh();
  if (room->isChanged() || other) {
    grid_->stopScroll(false);
    grid_->setState(Scroller::kRebind);
    grid_->prepareRefresh();
    room->setChanged(false);
    if (other || jumpPending_) grid_->scrollToRow(0, false);
    if (jumpPending_) {
      grid_->prepareJum();
      jumpPending_ = false;
    }
  }
  // A different room shown before its list has arrived gets its jump to the top later: the next
  // prepareShow finds the changed flag set and runs the block above.
  if (other && room->getTables().empty()) jumpPending_ = true;

  // A later refresh keeps the old tables in view and needs no spinner.
  const bool waiting = room->isLoading() && room->getTables().empty();
  spinner_->stopAllActions();
  spinner_->setVisible(waiting);
  if (waiting) {
    spinner_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, 360)));
  }

  hideCircle();
  tracking_ = false;
  const double left =
      BoardPageInfo::kRefreshSeconds - (SuperManager::currentTime() - room->getLastRequest());
  // Drops the countdown of the room shown before, which could enable the circle too early. With
  // the last request at 100 s and now 102 s, left is 3: the circle stays dim and is enabled 3 s
  // later.
  unschedule(kEnableKey);
  setEnabled(left <= 0);
  if (left > 0) {
    scheduleOnce([this](float) { setEnabled(true); }, static_cast<float>(left), kEnableKey);
  }
}

void BoardPage::globalClick(ITouchable* source) {
  auto* item = dynamic_cast<BoardItem*>(source);
  if (!item || !item->getInfo() || !item->getRoomInfo()) return;
  GameManager* manager = GameManager::getInstance();
  auto* screen = manager ? manager->getScreen<GameScreen*>() : nullptr;
  if (!screen) return;
  const BoardPageInfo& room = *item->getRoomInfo();
  join::joinTable(*screen, manager->getGameId(), room.getRoomID(), room.getRoomLevel(),
                  item->getInfo()->getBoardID(), room.getRoomColumn());
}

engine::Node* BoardPage::getItem(int index, engine::Node* reuse) {
  if (!room_ || index < 0 || index >= getItemCount()) return nullptr;
  auto* item = dynamic_cast<BoardItem*>(reuse);
  if (!item) {
    item = BoardItem::create();
    if (!item) return nullptr;
    // Cells share one code, since globalClick tells tables apart by the cell itself. A reused cell
    // keeps this handler and just gets new data.
    item->setOnClick(this, kTableCode);
  }
  item->setInfo(room_->getTables()[static_cast<size_t>(index)].get(), room_.get());
  return item;
}

int BoardPage::getItemCount() {
  return room_ ? static_cast<int>(room_->getTables().size()) : 0;
}

float BoardPage::getItemWidth() {
  return scalef(kItemWidth);
}

float BoardPage::getItemHeight() {
  return scalef(kItemHeight);
}

float BoardPage::pull() const {
  return grid_->getCurrentOffset() / scalef(1);
}

// A circle that carries the tagged hide action is still visible but counts as gone, so a new press
// can start over.
bool BoardPage::isCircleShowing() const {
  return circle_->isVisible() && circle_->getActionByTag(kHideTag) == nullptr;
}

void BoardPage::onPress() {
  // A circle still turning for a refresh blocks the press. The last release cleared tracking_, so
  // dragging doesn't arm it again.
  if (isCircleShowing()) return;
  tracking_ = true;
  // A circle still on its way out is gone at once, so no half-hidden circle stays behind.
  circle_->stopAllActions();
  circle_->setVisible(false);
  armed_ = false;
  showOpacity();
}

void BoardPage::onDrag() {
  if (!tracking_) return;
  const float o = pull();
  if (o < -kShowDistance) {
    showCircle();
    // Past 20 units the circle appears and past 80 it is armed; going back from 90 to 50 disarms
    // it but keeps it in view.
    armed_ = o < -kArmDistance;
    pulled_ = true;
    showOpacity();
  } else {
    hideCircle();
  }
}

void BoardPage::onScrollChanged(bool stopped) {
  if (!isCircleShowing()) return;
  const float o = pull();
  if (o < -kShowDistance) {
    // While pulled, the circle follows the grid down to 60 units at most: a pull of 45 puts it 45
    // below the top, a pull of 90 puts it at 60. After an accepted release it stays at least 35
    // down, so a grid springing back to 25 leaves it at 35.
    const float drop = pulled_ ? std::min(-o, kMostDrop) : std::max(-o, kLeastDrop);
    circle_->setPosition(getContentSize().width / 2, getContentSize().height - scalef(drop));
    circle_->setRotation(500 * o / kArmDistance);
  } else if (pulled_) {
    hideCircle();
  }
}

void BoardPage::onRelease(bool cancelled) {
  if (!isCircleShowing()) return;
  tracking_ = false;
  if (cancelled) {
    hideCircle();
  } else if (armed_ && circle_->getOpacity() > 200 && room_ && room_->refresh()) {
    circle_->stopAllActions();
    circle_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, 360)));
    circle_->runAction(
        engine::Sequence::create(engine::DelayTime::create(kRefreshingSeconds),
                                 engine::CallFunc::create([this] { hideCircle(); })));
    if (GameManager* manager = GameManager::getInstance()) {
      manager->setDispatchDelay(kDispatchDelay);
    }
    // From here the grid's return no longer hides the circle; prepareShow does when the list
    // arrives, or the 10 s timer above.
    pulled_ = false;
    setEnabled(false);
    scheduleOnce([this](float) { setEnabled(true); },
                 static_cast<float>(BoardPageInfo::kRefreshSeconds), kEnableKey);
  }
  armed_ = false;
  showOpacity();
}

void BoardPage::showCircle() {
  if (isCircleShowing()) return;
  circle_->stopAllActions();
  circle_->setVisible(true);
}

void BoardPage::hideCircle() {
  if (!circle_->isVisible() || circle_->getActionByTag(kHideTag)) return;
  // Also ends the endless turning and a timed hide still waiting, so neither runs on during the
  // exit.
  circle_->stopAllActions();
  const engine::Vec2 away(getContentSize().width / 2,
                          getContentSize().height + scalef(kCircleAway));
  engine::Action* hide = engine::Sequence::create(
      engine::Ease::sineIn(engine::MoveTo::create(kHideSeconds, away)), engine::Hide::create());
  hide->setTag(kHideTag);
  circle_->runAction(hide);
}

void BoardPage::setEnabled(bool enabled) {
  enabled_ = enabled;
  showOpacity();
}

void BoardPage::showOpacity() {
  circle_->setOpacity(armed_ && enabled_ ? kBrightOpacity : kDimOpacity);
}
