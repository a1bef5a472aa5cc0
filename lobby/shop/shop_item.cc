/*
 * Builds a shop card's nodes once and refills them for each item it is given. Both create calls
 * lead through init to initCard and createView, where ShopItem differs only by asking for a raised
 * content and a button. setData then reads the packet into card_, which feeds the labels, the
 * pictures and the BuyableItem getters alike. The nodes must exist before setData, which uses them
 * unchecked except for the optional button.
 */
#include "lobby/shop/shop_item.h"

#include "core/config/language.h"
#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "lobby/shop/shop_images.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/node_builders.h"
#include "ui/buttons/notify_button.h"
#include "ui/picture/avatar.h"

namespace {

namespace img = entry::ImageName;

constexpr const char* kRegular = "fonts/RobotoSlab-Regular.ttf";
constexpr const char* kBold = "fonts/RobotoSlab-Bold.ttf";
constexpr float kPictureSize = 100;
constexpr float kStrikeImageWidth = 31;
constexpr float kButtonWidth = 185;
constexpr int kBuyText = 32;
constexpr int kUsedText = 33;
constexpr int kBuyColour = 0x3D0300;
constexpr int kWhite = 0xFFFFFF;

}  // namespace

ShopItemBase* ShopItemBase::create(const engine::Size& size) {
  return engine::createAutoreleased<ShopItemBase>(size);
}

bool ShopItemBase::init(const engine::Size& size) {
  return initCard(size, 0, false);
}

bool ShopItemBase::initCard(const engine::Size& size, float offset, bool withButton) {
  if (!TouchControl::init()) return false;
  setIgnoreAnchorPointForPosition(false);
  createView(size, offset, withButton);
  return true;
}

ShopItem* ShopItem::create(const engine::Size& size) {
  return engine::createAutoreleased<ShopItem>(size);
}

bool ShopItem::init(const engine::Size& size) {
  // Raises the content by 80 design units, which frees the strip at the bottom for the button.
  return initCard(size, kButtonOffset, true);
}

void ShopItemBase::createView(const engine::Size& size, float offset, bool withButton) {
  using entry::scalef;
  setContentSize(size);
  offset_ = offset;
  const float x = size.width / 2;
  // Takes a design height and adds the offset before scaling: with offset 80 the picture's 132
  // becomes scalef(212). x needs no scaling, as it comes from the card's real size.
  auto at = [&](float y) { return engine::Vec2(x, scalef(y + offset)); };
  const engine::Vec2 middle(0.5f, 0.5f);
  background_ = addSprite(this, img::IMG_PR_BG1, at(110));
  if (withButton) {
    button_ = NotifyButton::create("", kWhite, img::IMG_THONGBAO_BT2, "", scalef(65), scalef(24),
                                   scalef(23));
    // Placed without the offset, so the button stays at the bottom while the rest moves up.
    button_->setPosition(x, scalef(30));
    addTouchAndChild(button_, 1);
  }
  title_ = addLabel(this, at(190), middle, "", kRegular, 0xFFFF99, scalef(25));
  // This height and the count's are those of the promotion layout; setData sets both again for
  // each item.
  price_ = addLabel(this, at(22), middle, "", kBold, 0xFFD600, scalef(23));
  former_ = addLabel(this, at(47), middle, "", kRegular, kWhite, scalef(20));
  count_ = addLabel(this, at(72), middle, "", kRegular, 0x33E4EA, scalef(20));
  picture_ = Avatar::create(scalef(kPictureSize), scalef(kPictureSize));
  picture_->setPosition(at(132));
  addChild(picture_);
  strike_ = addSprite(this, img::IMG_SUKIEN_BG_KHUNG_LIVE_LINE, at(47));
  strike_->setVisible(false);
}

void ShopItemBase::setData(Packet* packet, int index) {
  setPacket(packet);
  setIndex(index);
  // A null packet is still stored with its index, but card_ and the nodes keep what they had.
  if (!packet) return;
  using entry::scalef;
  card_ = shop::readShopCard(*packet);
  title_->setString(card_.title);
  picture_->download(card_.url, img::IMG_HOME_BG_AVATA_COLOR);
  showImage(background_, card_.purchasable ? img::IMG_PR_BG2 : img::IMG_PR_BG1);
  // Null on a display card, which createView built without a button.
  if (button_) {
    // The click reaches the page with this card, which decides whether to offer the item.
    button_->setCode(BuyableItem::kBuyClick);
    button_->setData(this);
    // Only the look changes here; the click code is the same in both states.
    if (card_.purchasable) {
      button_->changeData(entry::getString(kBuyText), kBuyColour, img::IMG_THONGBAO_BT1, "",
                          scalef(kButtonWidth));
    } else {
      button_->changeData(entry::getString(kUsedText), kWhite, img::IMG_THONGBAO_BT2, "",
                          scalef(kButtonWidth));
    }
  }
  count_->setString(card_.countText);
  price_->setString(card_.priceText);
  former_->setString(card_.formerText);
  // readShopCard fills the former text only under a promotion, so the text doubles as the flag.
  const bool promoted = !card_.formerText.empty();
  strike_->setVisible(promoted);
  // Stretches the line, taken as 31 design units wide, to the former price's width: a label 93
  // units wide gives a scale of 3. It must follow former_->setString, since it measures the new
  // text.
  if (promoted) strike_->setScaleX(former_->getContentSize().width / scalef(kStrikeImageWidth));
  const float x = getContentSize().width / 2;
  // Set for each item, because a card may go from a promotion to none. With offset 80 the price
  // sits at 102 under a promotion and at 110 without.
  price_->setPosition(x, scalef(card_.priceY + offset_));
  count_->setPosition(x, scalef(card_.countY + offset_));
}
