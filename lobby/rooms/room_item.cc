/*
 * Builds a room's title label and fill bar from its data and switches their opacity with the
 * focus.
 */
#include "lobby/rooms/room_item.h"

#include <cstdio>

#include "core/config/format_string.h"
#include "core/entry/scale.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "lobby/rooms/board_page_info.h"
#include "lobby/rooms/room_images.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"

namespace {

using entry::scalef;

constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";
constexpr float kLeft = 25;
constexpr float kTextY = 33;
constexpr float kBarY = 12;

}  // namespace

RoomItem* RoomItem::create(BoardPageInfo* room) {
  return engine::createAutoreleased<RoomItem>(room);
}

bool RoomItem::init(BoardPageInfo* room) {
  if (!NodeButton::init()) return false;
  setContentSize(engine::Size(scalef(kWidth), scalef(kHeight)));
  title_ = addLabel(this, engine::Vec2(scalef(kLeft), scalef(kTextY)), engine::Vec2(0, 0.5f), "",
                    kFont, kColour, scalef(kTextSize));
  // Needs title_, which is created just above, because setInfo writes the room's number into it.
  setInfo(room);
  onFocusChanged(false);
  return true;
}

void RoomItem::setInfo(BoardPageInfo* room) {
  room_ = room;
  // A null room is stored, but the title and bar keep showing the former one.
  if (!room) return;
  char number[16];
  // Pads to two digits: 7 becomes "07", while 123 stays "123".
  std::snprintf(number, sizeof number, "%02d", room->getRoomName());
  title_->setString(formatString(kRoomText, std::string(number)));
  if (room->getFull() > 0) {
    // The bar is created for the first room with a fill level, then hidden and shown again as
    // rooms change. Level 3 makes it 90 units long.
    if (!bar_) {
      bar_ = engine::NineSliceSprite::create();
      setScale9Image(bar_, entry::ImageName::IMG_LISTPHONG_TRANGTHAI);
      bar_->setAnchorPoint(engine::Vec2(0, 0.5f));
      bar_->setPosition(scalef(kLeft), scalef(kBarY));
      addChild(bar_);
    }
    bar_->setPreferredSize(engine::Size(scalef(kBarStep) * room->getFull(), scalef(kBarHeight)));
    bar_->setVisible(true);
  } else if (bar_) {
    bar_->setVisible(false);
  }
}

void RoomItem::onFocusChanged(bool focused) {
  setOpacity(focused ? kFocusedOpacity : kDimOpacity);
}
