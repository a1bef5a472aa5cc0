#pragma once

#include <string>

#include "engine/math/geometry.h"
#include "lobby/shop/shop_card.h"
#include "screens/lists/buyable_item.h"
#include "ui/popup/dynamic_page.h"
#include "ui/touch/touch_control.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class Avatar;
class NotifyButton;

// A shop card of the profile pages: picture, title, price (with the former price struck
// through under a promotion) and count. Display only; ShopItem adds the buy-or-use button.
class ShopItemBase : public TouchControl, public DynamicItem, public BuyableItem {
 public:
  static constexpr float kButtonOffset = 80;

  static ShopItemBase* create(const engine::Size& size);
  using TouchControl::init;
  // A display card of the size (the page's row factory).
  virtual bool init(const engine::Size& size);
  // The card of the size; content offset o above the bottom, the button under it when asked.
  void createView(const engine::Size& size, float offset, bool withButton);

  using TouchControl::setData;
  void setData(Packet* packet, int index) override;

  // --- BuyableItem
  bool isPurchasable() const override { return card_.purchasable; }
  long long getMoney() const override { return card_.money; }
  const std::string& getItemName() const override { return card_.name; }
  int getItemID() const override { return card_.id; }

  const shop::ShopCard& card() const { return card_; }
  NotifyButton* getButton() const { return button_; }
  engine::Label* getPriceLabel() const { return price_; }
  engine::Label* getFormerLabel() const { return former_; }
  engine::Label* getCountLabel() const { return count_; }
  engine::Sprite* getStrike() const { return strike_; }
  float getOffset() const { return offset_; }

  const char* kindName() const override { return "ShopItemBase"; }

 protected:
  // A layer of the size, its anchor counting for its position, holding the card's view.
  bool initCard(const engine::Size& size, float offset, bool withButton);

 private:
  NotifyButton* button_ = nullptr;  // children
  engine::Sprite* background_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* price_ = nullptr;
  engine::Label* former_ = nullptr;
  engine::Label* count_ = nullptr;
  engine::Sprite* strike_ = nullptr;
  Avatar* picture_ = nullptr;
  float offset_ = 0;
  shop::ShopCard card_;
};

// The card with the buy-or-use button, on the own profile page.
class ShopItem : public ShopItemBase {
 public:
  static ShopItem* create(const engine::Size& size);
  // A card of the size with the button.
  bool init(const engine::Size& size) override;
  const char* kindName() const override { return "ShopItem"; }
};
