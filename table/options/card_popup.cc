/*
 * Fills one reusable popup with different contents: settings, a stake, a player count, a player
 * list or cards to choose from. Each show method starts with startContent, which empties the
 * previous content, then builds the new content, adds it and shows the popup. Buttons carry number
 * codes, and the confirm handler set in init turns a code back into a callback, hiding the popup
 * first. For lists the code is an offset into picks_, so buttons and picks have to be added in the
 * same order.
 */
#include "table/options/card_popup.h"

#include <algorithm>

#include "core/app/screen_registry.h"
#include "core/config/language.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "engine/math/color.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "screens/game/game_screen.h"
#include "table/common/nine_slice.h"
#include "table/options/friend_item.h"
#include "table/options/option_images.h"
#include "ui/builders/node_builders.h"
#include "ui/buttons/node_button.h"
#include "ui/buttons/selectable_button.h"
#include "ui/field/android_text_field.h"
#include "ui/field/text_field.h"
#include "ui/touch/touch_control.h"

namespace img = entry::ImageName;

namespace {

constexpr int kSettingTitle = 237;
constexpr int kLogoutText = 232;
constexpr int kStakeTitle = 249;
constexpr int kStakeHint = 248;
constexpr int kCancelText = 254;
constexpr int kOkText = 284;
constexpr int kCountTitle = 245;
// The codes share one handler, so their ranges must stay apart: counts use 1001 to 1004, and picks
// start at 2000.
constexpr int kLogoutCode = 1232;
constexpr int kCountCode = 1000;  // + the player count
constexpr int kPickCode = 2000;   // + the index of a row or card button
constexpr int kXetCancelText = 255;
constexpr int kSendTitle = 253;
constexpr int kChoiceTitle = 250;
constexpr float kCardScale = 0.85f;
constexpr float kCardSpacing = 150;
constexpr float kRowWidth = 640;
constexpr float kWidth = 720;
constexpr float kSettingWidth = 900;
constexpr float kPlateWidth = 375;
constexpr float kPlateHeight = 82;
constexpr int kLabelColour = 0xFFFFCC;
constexpr int kLogoutColour = 0x3D0300;

float s(float x) {
  return entry::scalef(x);
}

// Takes unscaled sizes and scales them itself; getContentSize on the result is therefore already
// in screen units.
TouchControl* panelOf(float width, float height) {
  auto* panel = TouchControl::create();
  panel->setIgnoreAnchorPointForPosition(false);
  panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  panel->setContentSize(engine::Size(s(width), s(height)));
  return panel;
}

}  // namespace

// The code serves as the label's text id and as the key by which onSettingClicked finds the
// setting, so it must be unique. The order here is the order on screen.
const std::vector<CardPopup::Switch>& CardPopup::switches() {
  static const std::vector<Switch> list = {{243, ConfigType::Sound},
                                           {242, ConfigType::Vibrate},
                                           {241, ConfigType::Invite},
                                           {240, ConfigType::Voice},
                                           {239, ConfigType::Confirm}};
  return list;
}

CardPopup* CardPopup::create() {
  return engine::createAutoreleased<CardPopup>();
}

bool CardPopup::init() {
  if (!Popup::init()) return false;
  setWidth(s(kWidth));
  setPaddings(0, 0, 0);
  setCanBack(true);
  setCanDismiss(true);
  setConfirmHandler([this](int code, ITouchable*, BasePopup*) {
    if (code == kLogoutCode) {
      onLogout();
      return true;
    }
    // An OK counts only while a stake field is up. The text is read before hide, and the callback
    // runs after it, so it may open the popup again.
    if (code == dialog::kOkCode && stakeField_) {
      const std::string text = stakeField_->getText();
      hide();
      if (onStake_) onStake_(text);
      return true;
    }
    if (code > kCountCode && code <= kCountCode + 4 && !countButtons_.empty()) {
      hide();
      if (onCount_) onCount_(code - kCountCode);
      return true;
    }
    // A code of 2003 means picks_[3]; codes outside the list fall through to false.
    const int pick = code - kPickCode;
    if (pick >= 0 && pick < static_cast<int>(picks_.size())) {
      // The content may be replaced by what the pick does: run a copy.
      std::function<void()> run = picks_[pick];
      hide();
      if (run) run();
      return true;
    }
    return false;
  });
  return true;
}

// The lists hold plain pointers to nodes of the old content, so they are emptied along with it.
// The width is reset too, as showSetting widens the popup.
void CardPopup::startContent(int titleText) {
  clearContent();
  clearButton();
  setClose(false);
  switchButtons_.clear();
  countButtons_.clear();
  pickButtons_.clear();
  picks_.clear();
  players_.clear();
  stakeField_ = nullptr;
  setWidth(s(kWidth));
  setTitle(entry::getString(titleText));
}

void CardPopup::showSetting() {
  startContent(kSettingTitle);
  setWidth(s(kSettingWidth));
  setClose(true);
  GameManager* manager = GameManager::getInstance();
  const std::vector<Switch>& list = switches();
  // Two columns, three rows; the log-out button takes the bottom row on the home screen.
  auto* panel = panelOf(2 * kPlateWidth + 40, 4 * (kPlateHeight + 20));
  // The panel is 4 * 102 = 408 units high, so the rows of switches sit at 357, 255 and 153, and
  // the log-out button at 51.
  const float top = panel->getContentSize().height - s(kPlateHeight / 2 + 10);
  for (size_t i = 0; i < list.size(); ++i) {
    const float x = s((i % 2) ? kPlateWidth * 1.5f + 40 : kPlateWidth / 2);
    // The integer division gives the row: 0 and 1 share the first, 4 is alone in the third.
    const float y = top - s((kPlateHeight + 20) * static_cast<float>(i / 2));
    engine::NineSliceSprite* plate = createNineSlice(img::IMG_SETTING_BT_BG);
    plate->setPreferredSize(engine::Size(s(kPlateWidth), s(kPlateHeight)));
    plate->setPosition(x, y);
    panel->addChild(plate);
    addLabel(panel, engine::Vec2(x - s(kPlateWidth / 2 - 20), y), engine::Vec2(0, 0.5f),
             entry::getString(list[i].code), "fonts/RobotoSlab-Light.ttf", kLabelColour, s(27));
    SelectableButton* button =
        SelectableButton::create(img::IMG_SETTING_BT1, img::IMG_SETTING_BT2, true);
    button->setPosition(x + s(kPlateWidth / 2 - 60), y);
    button->setOnClick(this, &CardPopup::onSettingClicked, list[i].code);
    panel->addTouchAndChild(button, 0);
    switchButtons_.push_back(button);
    // Shown from the setting first; only a tap (tag 0) changes it.
    button->setTag(1);
    onSettingClicked(button);
    button->setTag(0);
  }
  auto* screen = manager ? manager->getScreen<GameScreen*>() : nullptr;
  if (screen && screen->getName() == screen_name::kHome) {
    auto* logout = NodeButton::create();
    const engine::Size size(s(kPlateWidth), s(kPlateHeight));
    logout->setContentSize(size);
    logout->setIgnoreAnchorPointForPosition(false);
    logout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    logout->setPosition(panel->getContentSize().width / 2, s(kPlateHeight / 2 + 10));
    addSprite(logout, img::IMG_SETTING_BT_BG_DANGXUAT,
              engine::Vec2(size.width / 2, size.height / 2));
    addLabel(logout, engine::Vec2(size.width / 2, size.height / 2), engine::Vec2(0.5f, 0.5f),
             entry::getString(kLogoutText), "fonts/RobotoSlab-Regular.ttf", kLogoutColour, s(27));
    logout->setOnClick(this, kLogoutCode);
    panel->addTouchAndChild(logout, 0);
  }
  addContent(panel, 0);
  show();
}

// Serves both taps and the first drawing in showSetting: with tag 0 it flips the stored setting,
// and in either case it reads the setting back to draw the switch. Without a manager the switch
// stays as it was.
void CardPopup::onSettingClicked(ITouchable* source) {
  auto* button = dynamic_cast<SelectableButton*>(source);
  GameManager* manager = GameManager::getInstance();
  if (!button || !manager) return;
  for (const Switch& entry : switches()) {
    if (entry.code != button->getCode()) continue;
    // The setting owns the state; the switch only shows it.
    if (button->getTag() == 0) manager->changeConfig(entry.type, !manager->getConfig(entry.type));
    button->setSelected(manager->getConfig(entry.type));
    return;
  }
}

// Looks the screen up again at the moment of the click, as it may have changed since the popup was
// built.
void CardPopup::onLogout() {
  hide();
  GameManager* manager = GameManager::getInstance();
  auto* screen = manager ? manager->getScreen<GameScreen*>() : nullptr;
  if (screen && screen->getName() == screen_name::kHome) screen->back();
}

// Setting stakeField_ is what makes the handler accept the OK button. The field's text goes to
// onStake_ as typed, so the receiver has to parse it and check its range.
void CardPopup::showSetMoney(long long current) {
  startContent(kStakeTitle);
  const engine::Size size(s(500), s(80));
  stakeField_ = TextField::createOnScreenTextField(size, img::IMG_TEXTBOX, true, s(20), s(20));
  stakeField_->setInputMode(engine::EditBoxInputMode::kNumeric);
  stakeField_->setFont("fonts/RobotoSlab-Regular.ttf", s(30));
  stakeField_->setPlaceHolder(entry::getString(kStakeHint));
  stakeField_->setText(std::to_string(current));
  addContent(stakeField_, 0);
  addButton(img::IMG_BT1, entry::getString(kCancelText), dialog::kCancelCode, 0);
  addButton(img::IMG_BT3, entry::getString(kOkText), dialog::kOkCode, 0);
  show();
}

void CardPopup::showSetPlayerCount() {
  startContent(kCountTitle);
  auto* panel = panelOf(600, 200);
  for (int count = 2; count <= 4; ++count) {
    auto* option = NodeButton::create();
    const engine::Size size(s(160), s(160));
    option->setContentSize(size);
    option->setIgnoreAnchorPointForPosition(false);
    option->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Counts 2, 3 and 4 land at x = 100, 300 and 500; with tiles of 160, the gaps are 40 units.
    option->setPosition(s(100 + 200 * (count - 2)), s(100));
    engine::NineSliceSprite* back = createNineSlice(img::IMG_ROOM_BG);
    back->setPreferredSize(size);
    back->setPosition(size.width / 2, size.height / 2);
    option->addChild(back);
    addLabel(option, engine::Vec2(size.width / 2, size.height / 2), engine::Vec2(0.5f, 0.5f),
             std::to_string(count), "fonts/RobotoSlab-Bold.ttf", kLabelColour, s(60));
    option->setOnClick(this, kCountCode + count);
    panel->addTouchAndChild(option, 0);
    countButtons_.push_back(option);
  }
  addContent(panel, 0);
  addButton(img::IMG_BT1, entry::getString(kCancelText), dialog::kCancelCode, 0);
  show();
}

void CardPopup::showXet(std::vector<engine::Ref<Packet>> players,
                        std::function<void(const std::string& user)> onPick) {
  // Has to come before players_ is filled, since it clears that list; the title it sets is
  // replaced by an empty one.
  startContent(0);
  setTitle("");
  players_ = std::move(players);
  const float rowHeight = FriendItem::kHeight;
  auto* panel = panelOf(FriendItem::kWidth, rowHeight * static_cast<float>(players_.size()));
  for (size_t i = 0; i < players_.size(); ++i) {
    FriendItem* row = FriendItem::create();
    row->setData(players_[i].get(), static_cast<int>(i));
    // Row 0 goes on top, as y grows upward: with three rows the centres are at 2.5, 1.5 and 0.5
    // row heights.
    row->setPosition(panel->getContentSize().width / 2,
                     s(rowHeight * (static_cast<float>(players_.size() - i) - 0.5f)));
    row->setOnClick(this, kPickCode + static_cast<int>(i));
    panel->addTouchAndChild(row, 0);
    pickButtons_.push_back(row);
    // The closure takes its own copy of the name, so it does not depend on the packet.
    const std::string user = players_[i]->getString("username");
    picks_.push_back([onPick, user] {
      if (onPick) onPick(user);
    });
  }
  addContent(panel, 0);
  addButton(img::IMG_BT1, entry::getString(kXetCancelText), dialog::kCancelCode, 0);
  show();
}

// Takes its code from the present size of picks_, so the caller has to push exactly one pick after
// each call and before the next. The panel must be a TouchControl, as the cast is unchecked.
ITouchable* CardPopup::addCardButton(engine::Node* panel, const std::vector<std::string>& frames,
                                     const engine::Vec2& position, float width) {
  auto* button = NodeButton::create();
  const engine::Size size(width, s(170));
  button->setContentSize(size);
  button->setIgnoreAnchorPointForPosition(false);
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button->setPosition(position);
  const float count = static_cast<float>(frames.size());
  // At a width of 640, three cards stand 150 apart from x = 170, and five stand 520 / 4 = 130
  // apart from x = 60. A single card gets a step of 0, which avoids dividing by zero.
  const float step = count > 1 ? std::min(s(kCardSpacing), (size.width - s(120)) / (count - 1)) : 0;
  const float first = size.width / 2 - step * (count - 1) / 2;
  for (size_t i = 0; i < frames.size(); ++i) {
    engine::Sprite* card = addSprite(
        button, frames[i], engine::Vec2(first + step * static_cast<float>(i), size.height / 2));
    card->setScale(kCardScale);
  }
  auto* touchable = static_cast<TouchControl*>(panel);
  touchable->addTouchAndChild(button, 0);
  button->setOnClick(this, kPickCode + static_cast<int>(picks_.size()));
  pickButtons_.push_back(button);
  return button;
}

void CardPopup::showSendCard(const std::vector<option_rules::SendChoice>& choices,
                             const std::function<std::string(int id)>& frameOf,
                             std::function<void(const std::string& entry)> onPick) {
  startContent(kSendTitle);
  // Rows are 180 units apart and the buttons 170 high, which leaves 10 between neighbours.
  const float rowHeight = 180;
  auto* panel = panelOf(kRowWidth, rowHeight * static_cast<float>(choices.size()));
  for (size_t i = 0; i < choices.size(); ++i) {
    std::vector<std::string> frames;
    for (int id : choices[i].cards) frames.push_back(frameOf ? frameOf(id) : "");
    addCardButton(panel, frames,
                  engine::Vec2(panel->getContentSize().width / 2,
                               s(rowHeight * (static_cast<float>(choices.size() - i) - 0.5f))),
                  s(kRowWidth));
    // Copied because choices belongs to the caller and may be gone by the time a row is tapped.
    const std::string entry = choices[i].entry;
    picks_.push_back([onPick, entry] {
      if (onPick) onPick(entry);
    });
  }
  addContent(panel, 0);
  addButton(img::IMG_BT1, entry::getString(kCancelText), dialog::kCancelCode, 0);
  show();
}

void CardPopup::showChoiceCard(const std::vector<std::pair<int, std::string>>& cards,
                               std::function<void(int key)> onPick) {
  startContent(kChoiceTitle);
  // One row of card buttons, spaced evenly up to 150 apart.
  auto* panel = panelOf(kRowWidth, 200);
  const float count = static_cast<float>(cards.size());
  const float step = count > 1 ? std::min(s(kCardSpacing), s(kRowWidth - 120) / (count - 1)) : 0;
  const float first = panel->getContentSize().width / 2 - step * (count - 1) / 2;
  for (size_t i = 0; i < cards.size(); ++i) {
    // Each card is a button as wide as the step, so neighbours meet without overlapping until the
    // step falls below 40; from there the width stays at 40.
    addCardButton(panel, {cards[i].second},
                  engine::Vec2(first + step * static_cast<float>(i), s(100)),
                  std::max(step, s(40)));
    const int key = cards[i].first;
    picks_.push_back([onPick, key] {
      if (onPick) onPick(key);
    });
  }
  addContent(panel, 0);
  show();
}
