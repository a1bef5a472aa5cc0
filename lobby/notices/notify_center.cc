/*
 * Keeps the account's notices, the reward rows and the shortcuts in one popup that lives on
 * between openings, and counts what is waiting. A change to the notices goes through list_, then
 * reload rebinds the grid and sendUpdateToScreen tells the current screen. A change to a reward or
 * shortcut row sets its visible flag and then calls updateList, which resizes the grid.
 * getNumNotify and updateList both read those flags, so a flag must be set before either runs.
 * Taps on the centre's own buttons come back through globalClick under the code each button was
 * given.
 */
#include "lobby/notices/notify_center.h"

#include <ctime>

#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/entry/scale.h"
#include "core/json/obj.h"
#include "core/manager/super_manager.h"
#include "core/text/money_format.h"
#include "core/trace/trace.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "lobby/notices/centre_layout.h"
#include "lobby/notices/notice_icons.h"
#include "lobby/notices/notice_images.h"
#include "lobby/shop/shop_images.h"
#include "screens/game/game_screen.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/buttons/notify_button.h"
#include "ui/dialog/dialog_images.h"
#include "ui/picture/avatar.h"
#include "ui/scroll/scroll_grid.h"
#include "ui/touch/touch_control.h"

namespace {

namespace img = entry::ImageName;
using entry::scalef;

constexpr float kContentWidth = 870;
constexpr float kRowHeight = 75;
constexpr float kListHeight = 460;
constexpr float kButtonWidth = 105;
constexpr float kButtonHeight = 65;
// Width a message leaves free in its row: 870 - 220 = 650 for the text. Starting at 100 it ends at
// 750, short of the button placed at 870 - 60 = 810.
constexpr float kMessageRoom = 220;
constexpr float kPictureSize = 70;
// Room around the message: getItem puts its top 50 below the row's top, so of these 60 units 10
// remain under the text for the line.
constexpr float kRowExtra = 60;
constexpr int kLevelText = 55;
constexpr int kGiftText = 56;
constexpr int kTakeText = 49;
constexpr int kOpenText = 153;
// The centre's own sheet; the popup base loads its frame sheet itself.
constexpr const char* kNoticeSheet = "notices.plist";
constexpr const char* kLight = "fonts/RobotoSlab-Light.ttf";
constexpr const char* kRegular = "fonts/RobotoSlab-Regular.ttf";
constexpr const char* kBold = "fonts/RobotoSlab-Bold.ttf";

// Returns the slot itself, so that getInstance and destroyInstance assign the same reference; it
// is built on first use.
engine::Ref<NotifyCenter>& instance() {
  static engine::Ref<NotifyCenter> centre;
  return centre;
}

// Null without a manager and also when the current screen is of another class, so callers test the
// result before using it.
GameScreen* currentScreen() {
  SuperManager* manager = SuperManager::getInstance();
  return manager ? dynamic_cast<GameScreen*>(manager->getScreen()) : nullptr;
}

// One listed notice: its id rides along with the tap of its button.
class NoticeRow : public TouchControl {
 public:
  std::string id;
};

struct ShortcutKind {
  int code;
  const char* icon;
};
// Index i here is also index i in shortcuts_ and entries_. The code is matched with an entry's
// "type", and the order decides which place each visible button takes.
constexpr ShortcutKind kShortcuts[] = {{2, img::IMG_NC_ICON_FREE},
                                       {1, img::IMG_NC_ICON_VIPCODE},
                                       {7, img::IMG_NC_ICON_NAPTHE},
                                       {5, img::IMG_NC_ICON_GIOVANG}};

// A height of 0 lets the label grow with its wrapped lines. getItemHeight measures this label and
// getItem shows it, so both must build it here or the row height would not fit the text.
engine::Label* messageLabel(const std::string& text) {
  engine::Label* label = engine::Label::createWithTTF(
      text, kLight, scalef(26), engine::Size(scalef(kContentWidth - kMessageRoom), 0),
      engine::TextHAlignment::kLeft, engine::TextVAlignment::kTop);
  label->setColor(engine::Color3::fromRgb(0xA2EC67));
  return label;
}

}  // namespace

NotifyCenter* NotifyCenter::getInstance() {
  engine::Ref<NotifyCenter>& centre = instance();
  // The static reference keeps the centre alive once the autorelease pool lets go of it.
  if (!centre) centre = engine::createAutoreleased<NotifyCenter>();
  return centre.get();
}

void NotifyCenter::destroyInstance() {
  engine::Ref<NotifyCenter>& centre = instance();
  // Hides first, so that the popup leaves its screen before the static reference is dropped.
  if (centre && centre->isShowing()) centre->hide();
  centre = nullptr;
}

long long NotifyCenter::now() const {
  return clock_ ? clock_() : static_cast<long long>(std::time(nullptr));
}

bool NotifyCenter::init() {
  if (!Popup::init()) return false;
  loadPlist(kNoticeSheet);
  setTitle("");
  setClose(true);
  setCanBack(true);
  setCanDismiss(true);
  // The row builder fills the label members through these addresses, and the setters write to them
  // later. The gift row has no detail label and passes null.
  levelRow_ = addRewardRow(kLevelText, kLevelClick, &levelAmount_, &levelDetail_);
  giftRow_ = addRewardRow(kGiftText, kGiftClick, &giftAmount_, nullptr);
  addShortcutRow();

  auto* area = TouchControl::create();
  area->setContentSize(engine::Size(scalef(kContentWidth), scalef(kListHeight)));
  gridBackground_ = engine::NineSliceSprite::create();
  setScale9Image(gridBackground_, img::IMG_THONGBAO_BG_CONTENT);
  gridBackground_->setAnchorPoint(engine::Vec2());
  area->addChild(gridBackground_);
  grid_ = ScrollGrid::create(this, area->getContentSize());
  area->addTouchAndChild(grid_, 1);
  emptyLabel_ = addLabel(area, engine::Vec2(), engine::Vec2(0.5f, 0.5f),
                         entry::getString(kEmptyText), kLight, 0xFFF8AC, scalef(25));
  addContent(area, 0);
  // Must come after the area is built: updateList uses the grid, its background and the empty
  // label without testing them.
  updateList();
  return true;
}

// Builds a hidden row with a title, an amount and a take button that reports the given code. The
// amount is anchored at its right edge, 870 - 118 = 752, so longer sums grow to the left, away
// from the button.
engine::Node* NotifyCenter::addRewardRow(int titleText, int code, engine::Label** amount,
                                         engine::Label** detail) {
  auto* row = TouchControl::create();
  const engine::Size size(scalef(kContentWidth), scalef(kRowHeight));
  row->setContentSize(size);
  engine::NineSliceSprite* back = engine::NineSliceSprite::create();
  setScale9Image(back, img::IMG_THONGBAO_BG_CONTENT);
  back->setPreferredSize(size);
  back->setPosition(size.width / 2, size.height / 2);
  row->addChild(back);
  const float middle = size.height / 2;
  engine::Label* title = addLabel(row, engine::Vec2(scalef(25), middle), engine::Vec2(0, 0.5f),
                                  entry::getString(titleText), kBold, 0xF7E064, scalef(30));
  if (detail) {
    *detail =
        addLabel(row, engine::Vec2(scalef(25) + title->getContentSize().width + scalef(5), middle),
                 engine::Vec2(0, 0.5f), "", kLight, 0xA2EC67, scalef(27));
  }
  *amount = addLabel(row, engine::Vec2(size.width - scalef(118), middle), engine::Vec2(1, 0.5f), "",
                     kRegular, 0xFFFFCC, scalef(30));
  NotifyButton* take =
      NotifyButton::create(entry::getString(kTakeText), 0x320404, img::IMG_THONGBAO_BT1, "",
                           scalef(kButtonWidth), scalef(kButtonHeight), scalef(23));
  take->setPosition(size.width - scalef(60), middle);
  take->setOnClick(this, code);
  row->addTouchAndChild(take, 1);
  // Stays hidden until a setter brings an amount other than 0; until then the row is neither
  // counted nor given height.
  row->setVisible(false);
  addContent(row, 0);
  return row;
}

// Creates all the shortcut buttons once, hidden, with an empty entry slot for each. updateSpecial
// later only shows, fills and moves them, so the pointers and indices stay the same.
void NotifyCenter::addShortcutRow() {
  auto* row = TouchControl::create();
  row->setContentSize(engine::Size(scalef(kContentWidth), scalef(kRowHeight)));
  for (const ShortcutKind& kind : kShortcuts) {
    NotifyButton* shortcut = NotifyButton::create("", 0xFFFFFF, img::IMG_NC_ICON_FC2, kind.icon,
                                                  scalef(notices::ShortcutLayout::kItemWidth),
                                                  scalef(kRowHeight), scalef(23));
    shortcut->setOnClick(this, kShortcutClick);
    shortcut->setTag(kind.code);
    shortcut->setVisible(false);
    row->addTouchAndChild(shortcut, 1);
    shortcuts_.push_back(shortcut);
    entries_.emplace_back();
  }
  row->setVisible(false);
  shortcutRow_ = row;
  addContent(row, 0);
}

std::string NotifyCenter::addNotify(notices::Notice notice) {
  // A refused notice returns here, leaving the grid and the screen untouched.
  if (!list_.add(std::move(notice))) return "";
  reload();
  sendUpdateToScreen();
  // The list has just put the new notice in front, so this is its id.
  return list_.items().front().id;
}

void NotifyCenter::removeItem(const std::string& id) {
  if (!list_.remove(id)) return;
  heights_.erase(id);
  reload();
  // An open centre closes once nothing at all is waiting; a visible reward row may still count and
  // keep it open.
  if (getNumNotify() == 0 && isShowing()) hide();
  sendUpdateToScreen();
}

void NotifyCenter::removeForAction(int action) {
  if (list_.removeForAction(action) == 0) return;
  sendUpdateToScreen();
  reload();
}

// Works from the visible flags rather than from stored amounts, so hiding a row also takes it out
// of the count. The two flags add up to 0, 1 or 2 rewards, and countWaiting combines them with the
// notices and shortcuts.
int NotifyCenter::getNumNotify() const {
  std::vector<notices::ShortcutState> states;
  for (const NotifyButton* shortcut : shortcuts_) {
    states.push_back({shortcut->isVisible(), shortcut->isEnabled()});
  }
  const int rewards = (levelRow_ && levelRow_->isVisible()) + (giftRow_ && giftRow_->isVisible());
  return notices::countWaiting(static_cast<int>(list_.size()), rewards,
                               shortcutRow_ && shortcutRow_->isVisible(), states);
}

void NotifyCenter::sendUpdateToScreen() {
  if (GameScreen* screen = currentScreen()) {
    // Keeps the screen alive while it handles the change.
    engine::Ref<GameScreen> keep(screen);
    screen->onNotifyChanged(nullptr);
  }
  // Depends on the notices alone: with a reward row but no notice, the empty text still shows in
  // place of the grid.
  if (grid_) grid_->setVisible(list_.size() > 0);
  if (emptyLabel_) emptyLabel_->setVisible(list_.size() == 0);
}

// Gives the grid the height that gridHeight finds for the visible rows. With the level and gift
// rows showing it receives 75 and 75. These are unscaled, and scalef is applied once to the
// result.
void NotifyCenter::updateList() {
  std::vector<float> rows;
  for (engine::Node* row : {levelRow_, giftRow_, shortcutRow_}) {
    if (row && row->isVisible()) rows.push_back(kRowHeight);
  }
  const engine::Size size(scalef(kContentWidth), scalef(notices::gridHeight(rows)));
  grid_->setContentSize(size);
  gridBackground_->setPreferredSize(size);
  emptyLabel_->setPosition(size.width / 2, size.height / 2);
  sendUpdateToScreen();
  updateContent();
}

void NotifyCenter::updateSpecial(const Obj* miniEvent) {
  if (!miniEvent || miniEvent->getType() != Obj::ObjType::Array) {
    trace::emit("notices", "miniEvent is no list: shortcuts unchanged");
    return;
  }
  // Clears every shortcut first, so that one absent from the new array disappears and its old
  // entry can no longer be tapped.
  for (size_t i = 0; i < shortcuts_.size(); ++i) {
    shortcuts_[i]->setVisible(false);
    entries_[i] = nullptr;
  }
  for (Obj* entry : miniEvent->getArray()) {
    if (!entry || entry->getType() != Obj::ObjType::Map) continue;
    const int type = entry->getInt("type", -1);
    for (size_t i = 0; i < shortcuts_.size(); ++i) {
      // An entry whose type matches no shortcut changes nothing; if a type comes twice, the later
      // entry wins.
      if (kShortcuts[i].code != type) continue;
      NotifyButton* shortcut = shortcuts_[i];
      shortcut->setVisible(true);
      // A status of 0, or none, leaves the shortcut visible but disabled.
      shortcut->setEnable(entry->getInt("status", 0) != 0);
      if (type != 2) shortcut->getLabel()->setString(entry->getString("text", ""));
      // Holds a reference, because the tap reads the entry after the array it came from may be
      // gone.
      entries_[i] = entry;
    }
  }
  int visible = 0;
  for (const NotifyButton* shortcut : shortcuts_) visible += shortcut->isVisible();
  const notices::ShortcutLayout layout = notices::layoutShortcuts(visible);
  shortcutRow_->setVisible(layout.visible);
  int placed = 0;
  for (NotifyButton* shortcut : shortcuts_) {
    if (!shortcut->isVisible()) continue;
    // Counts only visible buttons, so hidden ones leave no gap: with types 2 and 7 present they
    // take centres 0 and 1.
    shortcut->setPosition(scalef(layout.centres[placed++]), scalef(kRowHeight) / 2);
  }
  updateList();
}

void NotifyCenter::show() {
  // Expiry and rebinding happen only on opening; calling show on an open centre leaves its rows as
  // they are.
  if (!isShowing()) {
    if (list_.expire(now()) > 0) sendUpdateToScreen();
    // Drops the measured heights, including those of notices that just expired, so the rows are
    // measured anew.
    heights_.clear();
    reload();
  }
  // Runs after the expiry, so a centre whose last notice has just run out toasts instead of
  // opening empty.
  if (getNumNotify() == 0 && !isShowing()) {
    if (GameScreen* screen = currentScreen()) {
      screen->popToast(entry::getString(kEmptyText), kEmptySeconds);
    }
    return;
  }
  Popup::show();
}

void NotifyCenter::setLevelReward(long long money, const std::string& level) {
  money_ = money;
  levelAmount_->setString(formatMoney(money, 9));
  levelDetail_->setString("Level " + level);
  // Set before updateList, which gives the row height only if it is visible.
  levelRow_->setVisible(money != 0);
  updateList();
}

void NotifyCenter::setRegistrationGift(long long money) {
  regGift_ = money;
  giftAmount_->setString(formatMoney(money, 9));
  giftRow_->setVisible(money != 0);
  updateList();
}

void NotifyCenter::setAccount(const std::string& user) {
  // The same user logging in again keeps the notices; any other name clears them, along with the
  // heights stored under their ids.
  if (user == account_) return;
  account_ = user;
  list_.clear();
  heights_.clear();
  reload();
  sendUpdateToScreen();
}

void NotifyCenter::globalClick(ITouchable* source) {
  if (!source) return;
  // Keeps the centre alive to the end of the tap, as the screen calls and the hiding below could
  // release it.
  engine::Ref<NotifyCenter> keep(this);
  GameScreen* screen = currentScreen();
  switch (source->getCode()) {
    case kNoticeClick: {
      auto* row = dynamic_cast<NoticeRow*>(source->getData());
      const notices::Notice* notice = row ? list_.find(row->id) : nullptr;
      if (!notice) return;
      // Copied because onNotifyClicked may change the list and removeItem erases the notice this
      // pointer refers to.
      const std::string id = notice->id;
      if (notice->action != notices::kNone && screen) screen->onNotifyClicked(notice->action);
      removeItem(id);
      return;
    }
    case kLevelClick:
    case kGiftClick:
      (source->getCode() == kLevelClick ? levelRow_ : giftRow_)->setVisible(false);
      updateList();
      if (screen) {
        screen->gameAction(source->getCode() == kLevelClick ? kLevelCommand : kGiftCommand, "", "",
                           "");
      }
      return;
    case kShortcutClick:
      for (size_t i = 0; i < shortcuts_.size(); ++i) {
        // The shortcut is found by pointer. A source that is no NotifyButton casts to null and
        // matches none, and a button without an entry does nothing.
        if (shortcuts_[i] != dynamic_cast<NotifyButton*>(source) || !entries_[i]) continue;
        if (screen) {
          screen->onMiniEvent(entries_[i]->getInt("id", 0), entries_[i]->getInt("contentType", 0),
                              true);
          screen->showWaiting();
        }
      }
      return;
    default:
      Popup::globalClick(source);
  }
}

float NotifyCenter::getItemWidth() {
  return scalef(kContentWidth);
}

float NotifyCenter::getItemHeight() {
  return scalef(kRowHeight);
}

// Measures a row once and remembers it by notice id, not by index, because a new notice in front
// shifts every index. A row outside the list gets the plain row height.
float NotifyCenter::getItemHeight(int row) {
  if (row < 0 || row >= getItemCount()) return getItemHeight();
  const notices::Notice& notice = list_.items()[row];
  auto found = heights_.find(notice.id);
  if (found != heights_.end()) return found->second;
  const float height = messageLabel(notice.message)->getContentSize().height + scalef(kRowExtra);
  heights_[notice.id] = height;
  return height;
}

engine::Node* NotifyCenter::getItem(int index, engine::Node* reuse) {
  if (index < 0 || index >= getItemCount()) return nullptr;
  const notices::Notice& notice = list_.items()[index];
  auto* row = engine::createAutoreleased<NoticeRow>();
  // The row carries the id, so a tap finds its notice even after the indices have moved.
  row->id = notice.id;
  const float width = scalef(kContentWidth);
  const float height = getItemHeight(index);
  row->setContentSize(engine::Size(width, height));
  // The sender's picture when the notice names one, else its content type's icon.
  const engine::Vec2 picturePlace(scalef(55), height / 2);
  if (notice.reskey.empty()) {
    addSprite(row, notices::getIcon(notice.contentType), picturePlace);
  } else {
    Avatar* picture = Avatar::create(scalef(kPictureSize), scalef(kPictureSize));
    picture->setPosition(picturePlace);
    picture->download2(notice.reskey, notice.version, img::IMG_NOTIFY_EVENT);
    row->addChild(picture);
  }
  addLabel(row, engine::Vec2(scalef(100), height - scalef(30)), engine::Vec2(0, 0.5f), notice.from,
           kRegular, 0xFFFFCC, scalef(28));
  engine::Label* message = messageLabel(notice.message);
  message->setAnchorPoint(engine::Vec2(0, 1));
  message->setPosition(scalef(100), height - scalef(50));
  row->addChild(message);
  addLine(engine::Vec2(scalef(10), 0), width - scalef(20), row, true, img::IMG_LINE);
  // A notice that opens nothing gets an "OK" button; both kinds report the same code, and
  // globalClick tells them apart by the action.
  const bool opens = notice.action != notices::kNone;
  NotifyButton* button =
      NotifyButton::create(opens ? entry::getString(kOpenText) : "OK", opens ? 0x3D0300 : 0xFFFFFF,
                           opens ? img::IMG_THONGBAO_BT1 : img::IMG_THONGBAO_BT2, "",
                           scalef(kButtonWidth), scalef(kButtonHeight), scalef(23));
  button->setPosition(width - scalef(60), height / 2);
  // Passes the row along as the tap's data. If its notice has gone by then, the lookup in
  // globalClick finds nothing and the tap ends there.
  button->setOnClick(this, kNoticeClick, row);
  row->addTouchAndChild(button, 1);
  return row;
}

void NotifyCenter::reload() {
  // Notices can change before init has built the grid; then there is nothing to rebind.
  if (!grid_) return;
  grid_->setState(Scroller::kRebind);
  grid_->prepareRefresh();
}
