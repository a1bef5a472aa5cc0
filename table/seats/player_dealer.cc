// The Xoc Dia dealer's marks of a seat.
#include "core/entry/scale.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "screens/game/game_screen.h"
#include "table/seats/player.h"
#include "table/seats/seat_images.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/node_builders.h"
#include "ui/buttons/base_button.h"
#include "ui/picture/avatar.h"

using entry::scalef;
using namespace entry::ImageName;

namespace {

constexpr int kDealerZ = 40;
constexpr int kDealerSpriteZ = 10;  // where the seats stand
constexpr int kDealerTouchOrder = 5;
constexpr int kBecomeDealer = 142;
constexpr float kDealerFont = 20;

}  // namespace

void Player::createDealer(GameScreen* screen) {
  // The sprite doubles as the "already created" mark. Without this check a second call would lower
  // the labels again, because the move below is relative to where they stand.
  if (dealerSprite_) return;
  engine::Node* table = table_ ? table_ : screen;
  if (!table) return;
  const float font = scalef(kDealerFont);
  nameLabel_->setFontSize(font);
  moneyLabel_->setFontSize(font);
  nameLabel_->setPositionY(nameLabel_->getPositionY() - scalef(12));
  // The name label has already moved down here, so the money label ends up exactly one font height
  // below its new place.
  moneyLabel_->setPositionY(nameLabel_->getPositionY() - font);

  // The marks become children of the table, not of the seat, so each of their offsets is added to
  // the seat's own position.
  const engine::Vec2 seat = getPosition();
  dealerSprite_ = addSprite(nullptr, IMG_GAME_XOCDIA_THAYBOI, seat);
  table->addChild(dealerSprite_.get(), kDealerSpriteZ);

  dealerButton_ =
      BaseButton::create(IMG_GAME_XOCDIA_BG_NHACAI, isCachedFrame(IMG_GAME_XOCDIA_BG_NHACAI));
  dealerButton_->setPosition(seat + engine::Vec2(0, -scalef(75)));
  dealerButton_->setEffectDisable([](engine::Node*) {});
  dealerButton_->setDelay(1.0f);
  if (screen) {
    dealerButton_->setOnClick([screen] { screen->gameAction(kBecomeDealer, "", "", ""); });
  }
  table->addChild(dealerButton_.get(), kDealerZ);
  if (screen) screen->addTouch(dealerButton_.get(), kDealerTouchOrder);

  dealerText_ =
      addSprite(nullptr, IMG_GAME_XOCDIA_BG_NHACAI_TEXT, seat + engine::Vec2(0, -scalef(82)));
  table->addChild(dealerText_.get(), kDealerZ);
  plusButton_->setVisible(false);
}

void Player::modifyDealer(bool on) {
  // The button and the text are created together with the sprite, so this one check covers all
  // three.
  if (!dealerSprite_) return;
  if (on) {
    avatar_->setVisible(false);
    nameLabel_->setVisible(false);
    moneyLabel_->setVisible(false);
  }
  dealerSprite_->setVisible(on);
  dealerButton_->setEnable(on);
  // The text hangs 82 units below the seat while on, as createDealer placed it, and 50 below while
  // off.
  dealerText_->setPositionY(getPositionY() - scalef(on ? 82 : 50));
  // The seat and the dealer button swap roles: whichever state is set, one of them is enabled and
  // the other disabled.
  setEnable(!on);
}
