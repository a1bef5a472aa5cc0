/*
 * Turns one shop item packet into the texts, amounts and heights a card shows, so that the node
 * code only has to copy them. The promotion is settled first, because the price in effect, the
 * former price and the layout all follow from it.
 */
#include "lobby/shop/shop_card.h"

#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/message/packet.h"
#include "core/text/money_format.h"

namespace shop {

namespace {

constexpr int kMoneyDigits = 7;
constexpr int kUseText = 35;
constexpr int kRemainText = 34;
constexpr const char* kGold = " GOLD";

}  // namespace

ShopCard readShopCard(const Packet& item) {
  ShopCard card;
  card.id = item.getInt("id", 0);
  card.purchasable = item.getInt("buy", 0) == 0;
  card.price = item.getInt64("price", 0);
  card.promotion = item.getInt64("promotion", 0);
  // From here on, a promotion other than 0 means a price that differs from the normal one.
  if (card.promotion == card.price) card.promotion = 0;
  card.name = item.getString("title", "");
  card.title = entry::convertToUpper(card.name);
  card.url = item.getString("url", "");
  card.money = card.promotion != 0 ? card.promotion : card.price;
  card.priceText = formatMoney(card.money, kMoneyDigits) + kGold;
  // Price 500 with promotion 300 gives money 300 and a former text for 500. The heights 22 and 72
  // leave room for the former price, which the card draws at 47.
  if (card.promotion != 0) {
    card.formerText = formatMoney(card.price, kMoneyDigits) + kGold;
    card.priceY = 22;
    card.countY = 72;
  }
  // The two cases read different attributes: "use" while the item can be bought, "remain"
  // otherwise.
  card.countText = card.purchasable ? formatString(kUseText, item.getInt("use", 0))
                                    : formatString(kRemainText, item.getInt("remain", 0));
  return card;
}

}  // namespace shop
