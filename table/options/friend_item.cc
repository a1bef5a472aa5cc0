/*
 * Builds one player row once in init and refills it through setData, so the same row object can
 * show different players over time. The highlight plate stays hidden until the button's press
 * callback turns it on. Sizes pass through scalef, so the layout follows the screen scale.
 */
#include "table/options/friend_item.h"

#include "core/entry/image_name.h"
#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "table/common/nine_slice.h"
#include "ui/builders/node_builders.h"
#include "ui/dialog/dialog_images.h"
#include "ui/picture/avatar.h"
#include "ui/popup/popup_images.h"

namespace img = entry::ImageName;

FriendItem* FriendItem::create() {
  return engine::createAutoreleased<FriendItem>();
}

bool FriendItem::init() {
  if (!NodeButton::init()) return false;
  const engine::Size size(entry::scalef(kWidth), entry::scalef(kHeight));
  setContentSize(size);
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Added before the avatar and the name so that it lies behind them; it covers the whole row.
  highlight_ = createNineSlice(img::IMG_GLOBALBG);
  highlight_->setPreferredSize(size);
  highlight_->setPosition(size.width / 2, size.height / 2);
  highlight_->setVisible(false);
  addChild(highlight_);
  avatar_ = Avatar::create(entry::scalef(90), img::IMG_GAME_BG_AVATA_NOMAL_BONGDOI, 0);
  avatar_->setPosition(entry::scalef(60), size.height / 2);
  addChild(avatar_);
  name_ = addLabel(this, engine::Vec2(entry::scalef(130), size.height / 2), engine::Vec2(0, 0.5f),
                   "", "fonts/RobotoSlab-Regular.ttf", 0xFFFFFF, entry::scalef(30));
  addLine(engine::Vec2(), size.width, this, true, img::IMG_LINE);
  return true;
}

void FriendItem::setData(Packet* user, int index) {
  setIndex(index);
  setPacket(user);
  // With no user the new index and packet are already stored, while the name and picture keep what
  // they last showed.
  if (!user) return;
  name_->setString(user->getString("username"));
  avatar_->download(user, img::IMG_HOME_BG_AVATA_COLOR);
}

void FriendItem::animation(bool pressed) {
  highlight_->setVisible(pressed);
}
