#pragma once

#include <string>

class Packet;

namespace shop {

// What a shop card shows for one item of the JSON 120 reply, without a node.
struct ShopCard {
  int id = 0;
  bool purchasable = false;
  long long price = 0;
  long long promotion = 0;  // 0: none (also when it equals the price)
  long long money = 0;      // the price in effect
  std::string title;        // upper case
  std::string name;         // as received
  std::string url;
  std::string priceText;   // "<money> GOLD"
  std::string formerText;  // "" without a promotion
  std::string countText;
  // Heights above the content's offset.
  float priceY = 30;
  float countY = 62;
};

// Reads an item; a missing or wrong-kind attribute takes its default ("buy" 0: purchasable).
ShopCard readShopCard(const Packet& item);

}  // namespace shop
