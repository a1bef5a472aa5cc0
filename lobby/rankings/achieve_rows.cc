/*
 * Builds the list rows of the rankings and the news, and the per-game statistics line of a
 * profile. Each row's init makes its children once; setData then refills them and sets their
 * visibility again, so one row can show one packet after another. What a ranking or news row shows
 * is decided by achieve::rankRow and achieve::newsRow, while the code here measures and places the
 * result. Init must have succeeded before setData, which uses the child pointers unchecked. The
 * buttons report to their row, whose globalClick hands the tap to the enclosing page.
 */
#include "lobby/rankings/achieve_rows.h"

#include <algorithm>
#include <string>

#include "core/config/language.h"
#include "core/entry/image_name.h"
#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "core/text/trim_label.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "lobby/games/game_ids.h"
#include "lobby/home/home_images.h"
#include "lobby/rankings/achieve_model.h"
#include "lobby/rankings/ranking_images.h"
#include "screens/lists/loadable_page.h"
#include "screens/lists/page_info.h"
#include "ui/builders/node_builders.h"
#include "ui/buttons/base_button.h"
#include "ui/buttons/node_button.h"
#include "ui/dialog/dialog_images.h"
#include "ui/label/marquee_label.h"
#include "ui/picture/avatar.h"

namespace {

constexpr const char* kRegular = "fonts/RobotoSlab-Regular.ttf";
constexpr const char* kBold = "fonts/RobotoSlab-Bold.ttf";
constexpr int kYellow = 0xFFFF00;
constexpr int kPale = 0xFFFFCC;
constexpr int kWhite = 0xFFFFFF;
constexpr float kMarqueeStep = 1.5f;

float s(float value) {
  return entry::scalef(value);
}

// Shows the sprite with the image when the name is set and its file exists, else hides it.
void showImage(engine::Sprite* sprite, const std::string& image) {
  // When the image is missing the sprite keeps its earlier texture, so hiding it is what stops a
  // reused row from showing the previous player's picture.
  const bool shown = !image.empty() && engine::FileUtils::getInstance().isFileExist(image);
  if (shown) sprite->setTexture(image);
  sprite->setVisible(shown);
}

}  // namespace

void AchieveRowBase::globalClick(ITouchable* source) {
  if (LoadablePage* page = findPage()) page->globalClick(source);
}

// Climbs the parents and returns the nearest LoadablePage, however many containers lie between. It
// is null while the row is not attached below a page.
LoadablePage* AchieveRowBase::findPage() const {
  for (engine::Node* node = getParent(); node; node = node->getParent()) {
    if (auto* page = dynamic_cast<LoadablePage*>(node)) return page;
  }
  return nullptr;
}

NodeButton* AchieveRowBase::addRowButton(const engine::Size& size, int code) {
  NodeButton* button = NodeButton::create();
  button->setContentSize(size);
  // With the anchor at the lower left corner and no position set, the button covers the row
  // exactly.
  button->setAnchorPoint(engine::Vec2());
  button->setOnClick(this, code, this);
  // Depth -1 keeps it below the play and news buttons, which are added at depth 1.
  addTouchAndChild(button, -1);
  return button;
}

bool AchieveItem2::init(const engine::Size& size) {
  using namespace entry::ImageName;
  if (!TouchControl::init()) return false;
  setContentSize(size);
  const float middle = size.height / 2;
  addRowButton(size, achieve::kRowCode);
  rank_ = addLabel(this, engine::Vec2(s(40), middle), engine::Vec2(0.5f, 0.5f), "", kBold, kWhite,
                   s(34));
  badge_ = addSprite(this, "", engine::Vec2(s(120), middle));
  avatar_ = Avatar::create(s(85), IMG_GAME_BG_AVATA_NOMAL_BONGDOI, 0);
  avatar_->setPosition(s(225), middle);
  addChild(avatar_);
  ring_ = addSprite(this, IMG_TOP_AVATA123, engine::Vec2(s(225), middle));
  name_ = addLabel(this, engine::Vec2(s(300), middle), engine::Vec2(0, 0.5f), "", kRegular, kYellow,
                   s(30));
  detail_ = addLabel(this, engine::Vec2(s(300), middle), engine::Vec2(0, 0.5f), "", kRegular, kPale,
                     s(30));
  status_ = addLabel(this, engine::Vec2(s(300), size.height * 0.3f), engine::Vec2(0, 0.5f), "",
                     kRegular, kWhite, s(28));
  value_ = addLabel(this, engine::Vec2(size.width - s(100), middle), engine::Vec2(1, 0.5f), "",
                    kRegular, kYellow, s(30));
  level_ = addLabel(this, engine::Vec2(), engine::Vec2(1, 0.5f), "Level", kRegular, kYellow, s(30));
  state_ = addSprite(this, "", engine::Vec2(size.width - s(50), middle));
  addLine(engine::Vec2(), size.width, this, true, IMG_LINE);
  return true;
}

void AchieveItem2::setData(Packet* packet, int index) {
  using namespace entry::ImageName;
  setPacket(packet);
  setIndex(index);
  if (!packet) return;
  LoadablePage* page = findPage();
  // A row outside a page, or on a page without info yet, passes command 0. Attach the row before
  // calling setData if its look depends on the tab.
  const int command = page && page->getInfo() ? page->getInfo()->getCommandId() : 0;
  // The packet goes in by non-const reference because rankRow stores the decoded status in it.
  const achieve::RankRow row = achieve::rankRow(*packet, command, index);
  const engine::Size size = getContentSize();
  const float middle = size.height / 2;

  rank_->setString(row.rank);
  avatar_->download(packet, IMG_HOME_BG_AVATA_COLOR);
  avatar_->setVip(row.avatarVip);
  ring_->setVisible(row.ring);
  showImage(badge_, row.badge);
  name_->setString(row.name);
  detail_->setString(row.detail);
  value_->setString(row.value);
  level_->setVisible(row.levelWord);
  const bool hasStatus = !row.status.empty();
  status_->setString(row.status);
  status_->setVisible(hasStatus);

  // The play button and the state picture share one spot, so each branch hides the other one. The
  // button is made by the first row data that needs it and is afterwards hidden, not removed.
  if (row.playButton) {
    if (!play_) {
      play_ = BaseButton::create(IMG_THUTU_ICON_PLAY, false);
      play_->setPosition(state_->getPosition());
      play_->setPadding(s(10));
      play_->setOnClick(this, achieve::kPlayCode, this);
      addTouchAndChild(play_, 1);
    }
    play_->setVisible(true);
    state_->setVisible(false);
  } else {
    if (play_) play_->setVisible(false);
    showImage(state_, row.stateImage);
  }

  // The name gets what the value and detail leave of the row.
  const float valueWidth = value_->getContentSize().width;
  // Value and detail must already hold their new texts, since their widths are measured here. At
  // scale 1, with the value ending at 900, the name starting at 300, a detail 50 wide and a value
  // 80 wide, the room is 900 - 300 - 50 - 110 - 20 = 420. At least 110 is set aside for the value,
  // however short it is.
  const float room = value_->getPositionX() - name_->getPositionX() -
                     detail_->getContentSize().width - std::max(s(110), valueWidth) - s(20);
  trim(name_, std::max(0.0f, room));
  name_->setPositionY(hasStatus ? size.height * 2 / 3 : middle);
  // Placed after trim because it follows the width of the shortened name.
  detail_->setPosition(name_->getPositionX() + name_->getContentSize().width + s(5),
                       name_->getPositionY());
  // The status may run up to the value's left edge before the two collide. With the value ending
  // at 900, the status starting at 300 and a value 80 wide, this is 520. The marquee limit below
  // is the full 600, so a status 550 wide passes under the value, which then moves up to two
  // thirds of the row height.
  const float statusRoom = value_->getPositionX() - status_->getPositionX() - valueWidth;
  if (hasStatus) {
    setupMarquee(status_, std::max(0.0f, value_->getPositionX() - status_->getPositionX()),
                 s(kMarqueeStep), nullptr);
  }
  const bool wide = hasStatus && status_->getContentSize().width > statusRoom;
  value_->setPositionY(wide ? size.height * 2 / 3 : middle);
  // Comes last because it copies the value's final height. The label is anchored at its right
  // edge, so "Level" ends 5 units before the value begins.
  level_->setPosition(value_->getPositionX() - valueWidth - s(5), value_->getPositionY());
}

bool NewsItem2::init(const engine::Size& size) {
  using namespace entry::ImageName;
  if (!TouchControl::init()) return false;
  setContentSize(size);
  const float middle = size.height / 2;
  addRowButton(size, achieve::kNewsCode);
  mark_ = addSprite(this, IMG_CHAMVANG_TINTUC, engine::Vec2(s(35), middle));
  title_ = addLabel(this, engine::Vec2(s(70), middle), engine::Vec2(0, 0.5f), "", kRegular, kWhite,
                    s(32));
  setupMarquee(title_, size.width - s(120), s(kMarqueeStep), nullptr);
  button_ = BaseButton::create(IMG_CANCEL, false);
  // Anchored at its left edge, so the x given in setData is where the button starts.
  button_->setAnchorPoint(engine::Vec2(0, 0.5f));
  button_->setPadding(s(15));
  button_->setOnClick(this, achieve::kNewsButtonCode, this);
  addTouchAndChild(button_, 1);
  // A child of the button, so it moves and hides together with it.
  buttonText_ =
      addLabel(button_, engine::Vec2(), engine::Vec2(0.5f, 0.5f), "", kRegular, kWhite, s(23));
  addLine(engine::Vec2(s(2), 0), size.width - s(4), this, true, IMG_LINE);
  return true;
}

void NewsItem2::setData(Packet* packet, int index) {
  setPacket(packet);
  setIndex(index);
  if (!packet) return;
  const achieve::NewsRow row = achieve::newsRow(*packet);
  const engine::Size size = getContentSize();
  const float middle = size.height / 2;
  title_->setString(row.title);
  mark_->setVisible(row.isNew);
  const float edge = size.width - s(120);
  switch (row.button) {
    case achieve::NewsButton::Hidden:
      button_->setVisible(false);
      // Leaves the old text and position in place; the other two cases set both again before the
      // button is shown.
      return;
    case achieve::NewsButton::Delete:
      buttonText_->setString(entry::getString(achieve::kDeleteText));
      // Needed on a reused row, because the HOT case disables the button.
      button_->setEnable(true);
      button_->setPosition(edge, middle);
      break;
    case achieve::NewsButton::Hot: {
      buttonText_->setString("HOT");
      button_->setEnable(false);
      // Uses the width of the title set above. At scale 1 in a row 1000 wide, a title of 300 puts
      // the button at 70 + 300 + 10 = 380, while one of 900 would give 980 and is held at the
      // edge, 880.
      const float after = title_->getPositionX() + title_->getContentSize().width + s(10);
      button_->setPosition(std::min(after, edge), middle);
      break;
    }
  }
  // The text sits in the button's own coordinates, so it is centred on the button's size, not the
  // row's.
  const engine::Size face = button_->getContentSize();
  buttonText_->setPosition(face.width / 2, face.height / 2);
  button_->setVisible(true);
}

AchieveItem* AchieveItem::create(const engine::Size& size) {
  auto* item = new AchieveItem();
  // A failed init deletes the item and returns null, so callers must check. On success the item is
  // autoreleased and has to be added to a parent or retained to stay alive.
  if (!item->init(size)) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool AchieveItem::init(const engine::Size& size) {
  using namespace entry::ImageName;
  if (!engine::Node::init()) return false;
  setContentSize(size);
  const float h = size.height;
  addSprite(this, IMG_HOME_BG_ICONGAME, engine::Vec2(h / 2, h / 2));
  icon_ = addSprite(this, "", engine::Vec2(h / 2, h / 2));
  icon_->setScale(0.75f);
  name_ = addLabel(this, engine::Vec2(h, h / 2), engine::Vec2(0, 0.5f), "", kBold, kYellow, s(32));
  // The name gets what the square icon leaves of the 340 units before the columns, less a gap of
  // 5: a row 120 high leaves 215. The lower bound of 0 matters once the height passes 335.
  name_->setDimensions(engine::Size(std::max(0.0f, s(340) - h - s(5)), 0));
  const float left = s(340);
  // The rest is split into four equal columns. A width of 1140 at scale 1 gives columns of 200,
  // with texts centred at 440, 640, 840 and 1040 and dividers at 340, 540, 740 and 940.
  const float column = (size.width - left) / 4;
  // The order must match kKeys in setData, as column i takes its heading from here and its count
  // from there.
  static constexpr int kHeads[4] = {206, 207, 208, 209};
  for (int i = 0; i < 4; ++i) {
    const float x = left + column * (static_cast<float>(i) + 0.5f);
    addLabel(this, engine::Vec2(x, h * 3 / 4), engine::Vec2(0.5f, 0.5f),
             entry::getString(kHeads[i]), kRegular, kPale, s(30));
    values_[i] =
        addLabel(this, engine::Vec2(x, h / 3), engine::Vec2(0.5f, 0.5f), "", kBold, kWhite, s(35));
    addLine(engine::Vec2(left + column * static_cast<float>(i), s(25)), h - s(50), this, false,
            IMG_LINE);
  }
  addLine(engine::Vec2(), size.width, this, true, IMG_LINE);
  return true;
}

void AchieveItem::setData(const Packet& packet) {
  const int game = packet.getInt("gid");
  name_->setString(games::gameNameText(game, true));
  const std::string icon = games::gameIconName(game);
  if (!icon.empty()) icon_->setTexture(icon);
  // A game without an icon hides the sprite, which may still hold the previous game's texture.
  icon_->setVisible(!icon.empty());
  static constexpr const char* kKeys[4] = {"win", "draw", "lose", "giveup"};
  for (int i = 0; i < 4; ++i) values_[i]->setString(packet.getString(kKeys[i]));
}
