/*
 * Draws one table of a room's list as a button with its number, its money and a marker for each
 * seat. setInfo drives it: setStyle lays out the markers, then setPlayers gives them their
 * pictures. That order matters, because new markers have no picture until setPlayers runs. Both
 * return early when their value has not changed.
 */
#include "lobby/rooms/board_item.h"

#include <cstdio>

#include "core/entry/scale.h"
#include "core/text/money_format.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "lobby/rooms/board_info.h"
#include "lobby/rooms/board_page_info.h"
#include "lobby/rooms/room_images.h"
#include "lobby/rooms/seat_layout.h"
#include "ui/builders/node_builders.h"

namespace {

namespace img = entry::ImageName;
using entry::scalef;

constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";
constexpr float kPlateX = -70;
constexpr float kPlateY = 70;
constexpr float kNumberRise = 2;
constexpr float kMoneyRise = 1;
constexpr int kAboveTable = 1;
constexpr int kBelowTable = -1;

std::string seatedFrame(int image) {
  char name[40];
  std::snprintf(name, sizeof name, img::kSeatedMarkerFormat, image);
  return name;
}

}  // namespace

BoardItem* BoardItem::create() {
  return engine::createAutoreleased<BoardItem>();
}

bool BoardItem::init() {
  if (!NodeButton::init()) return false;
  setContentSize(engine::Size(scalef(kWidth), scalef(kHeight)));
  const engine::Vec2 centre(scalef(kWidth) / 2, scalef(kHeight) / 2);
  addSprite(this, img::IMG_LISTPHONG_BANCHO, centre);
  const engine::Vec2 plate(centre.x + scalef(kPlateX), centre.y + scalef(kPlateY));
  addSprite(this, img::IMG_LISTPHONG_BASOBAN, plate);
  // Made without a parent so that addChild can give it the label depth.
  number_ = addLabel(nullptr, engine::Vec2(plate.x, plate.y + scalef(kNumberRise)),
                     engine::Vec2(0.5f, 0.5f), "", kFont, kTextColour, scalef(kTextSize));
  addChild(number_, kLabelZ);
  money_ = addLabel(nullptr, engine::Vec2(centre.x, centre.y + scalef(kMoneyRise)),
                    engine::Vec2(0.5f, 0.5f), "", kFont, kMoneyColour, scalef(kTextSize));
  addChild(money_, kLabelZ);
  return true;
}

void BoardItem::setInfo(BoardInfo* info, BoardPageInfo* room) {
  info_ = info;
  room_ = room;
  // A null info leaves the last table's look in place.
  if (!info) return;
  setStyle(info->getBoardStyle());
  setPlayers(info->getNumPlayer());
  // Ids count from 0 and the plate from 1, so id 0 reads "1".
  number_->setString(std::to_string(info->getBoardID() + 1));
  money_->setString(formatMoney(info->getBoardMoney(), kMoneyDigits));
}

void BoardItem::setStyle(int style) {
  if (style == style_) return;
  style_ = style;
  // Forces the next setPlayers to run even if the new table seats as many players as the old one.
  players_ = -1;
  for (engine::Sprite* marker : markers_) {
    // Taken into the pool before leaving the parent, so that the removal does not free the sprite.
    pool_.emplace_back(marker);
    marker->removeFromParentAndCleanup(true);
  }
  markers_.clear();
  const engine::Vec2 centre(scalef(kWidth) / 2, scalef(kHeight) / 2);
  for (int seat : rooms::seatsOfStyle(style)) {
    engine::Ref<engine::Sprite> marker;
    if (pool_.empty()) {
      marker = engine::Sprite::create();
    } else {
      marker = pool_.back();
      pool_.pop_back();
    }
    const rooms::SeatSpot spot = rooms::seatSpot(seat);
    // The tag carries the seat's image number to setPlayers, which builds the seated frame's name
    // from it.
    marker->setTag(spot.image);
    marker->setPosition(centre.x + scalef(spot.x), centre.y + scalef(spot.y));
    addChild(marker.get(), kBelowTable);
    markers_.push_back(marker.get());
  }
}

void BoardItem::setPlayers(int players) {
  if (players == players_) return;
  players_ = players;
  for (size_t i = 0; i < markers_.size(); ++i) {
    engine::Sprite* marker = markers_[i];
    // Seats fill in the order of seatsOfStyle: with 2 players and 4 markers, the first two are
    // seated and the others empty. A count above the number of markers fills them all.
    const bool seated = static_cast<int>(i) < players;
    marker->setSpriteFrame(seated ? seatedFrame(marker->getTag())
                                  : std::string(img::IMG_LISTPHONG_NGUOICHOI_BG));
    // Seated players are drawn over the table picture, empty seats beneath it.
    marker->setLocalZOrder(seated ? kAboveTable : kBelowTable);
  }
}
