#pragma once

#include <string>

// A list row that offers something to buy with the buy click (code 121). The page asks the
// player to confirm the name and price, then sends the buy command with the id.
class BuyableItem {
 public:
  static constexpr int kBuyClick = 121;

  virtual bool isPurchasable() const = 0;
  virtual long long getMoney() const = 0;
  virtual const std::string& getItemName() const = 0;
  virtual int getItemID() const = 0;

 protected:
  ~BuyableItem() = default;
};
