// Shop cards: what a card shows for price, promotion and buy, and the buy click of the page that
// lists them: only a purchasable card asks, and only a yes sends the buy command.
#include "lobby/shop/shop_item.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/config/language.h"
#include "core/message/packet.h"
#include "core/text/money_format.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "screens/game/game_screen.h"
#include "screens/lists/request_able_page.h"
#include "tests/lobby/stage_screen.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "ui/buttons/notify_button.h"

namespace {

using Attrs = std::map<std::string, std::string>;

// Stands for one row of the shop list. The Ref keeps it alive while a card reads it.
engine::Ref<Packet> item(const Attrs& attrs) {
  engine::Ref<Packet> packet(createPacket(120));
  for (const auto& [key, value] : attrs) packet->add(key, value);
  return packet;
}

const engine::Size kCard(250, 300);

class ShopItemTest : public ::testing::Test {
 protected:
  void SetUp() override { test::resetEngine(); }
  void TearDown() override {
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    test::resetEngine();
  }

  test::ManagerEnv env_;
  test::FrameDriver frames_;
  test::RecordingShell shell_;
};

TEST_F(ShopItemTest, CardShowsThePriceInEffectAndStrikesTheFormerOne) {
  // The expected money is the price in effect: the promotion when it is lower, otherwise the
  // price. struck tells whether the former price is shown with a line through it.
  struct Case {
    Attrs attrs;
    long long money;
    bool struck;
    bool purchasable;
    float priceY;
    float countY;
  };
  // 5000 against 8000 strikes the old price and makes room for it: the price drops from 30 to 22
  // and the count rises from 62 to 72. A promotion equal to the price is no reduction and changes
  // nothing. A card with buy=1 cannot be bought.
  const std::vector<Case> cases = {
      {{{"price", "8000"}, {"promotion", "5000"}, {"use", "2"}}, 5000, true, true, 22, 72},
      {{{"price", "8000"}, {"promotion", "8000"}}, 8000, false, true, 30, 62},
      {{{"price", "8000"}, {"buy", "1"}, {"remain", "4"}}, 8000, false, false, 30, 62},
  };
  for (const Case& c : cases) {
    ShopItem* card = ShopItem::create(kCard);
    engine::Ref<Packet> data = item(c.attrs);
    card->setData(data.get(), 0);
    const shop::ShopCard& shown = card->card();
    EXPECT_EQ(card->getMoney(), c.money);
    EXPECT_EQ(card->isPurchasable(), c.purchasable);
    EXPECT_EQ(card->getPriceLabel()->getString(), formatMoney(c.money, 7) + " GOLD");
    EXPECT_EQ(card->getFormerLabel()->getString().empty(), !c.struck);
    if (c.struck) {
      // In the struck case the former text is the full price of 8000, while the price label shows
      // 5000.
      EXPECT_EQ(shown.formerText, formatMoney(8000, 7) + " GOLD");
    }
    EXPECT_EQ(card->getStrike()->isVisible(), c.struck);
    EXPECT_FLOAT_EQ(shown.priceY, c.priceY);
    EXPECT_FLOAT_EQ(shown.countY, c.countY);
    // The click code is the same whether or not the card can be bought, so the page that gets the
    // click has to ask the card.
    EXPECT_EQ(card->getButton()->getCode(), BuyableItem::kBuyClick);
    EXPECT_EQ(card->getButton()->getLabel()->getString(),
              entry::getString(c.purchasable ? 32 : 33));
  }
  // The display card has no button and its content 80 lower.
  ShopItemBase* base = ShopItemBase::create(kCard);
  EXPECT_EQ(base->getButton(), nullptr);
  EXPECT_FLOAT_EQ(base->getOffset() + ShopItemBase::kButtonOffset,
                  ShopItem::create(kCard)->getOffset());
}

TEST_F(ShopItemTest, BuyClickAsksForAPurchasableCardOnlyAndSendsTheBuyOnYes) {
  std::vector<std::string> log;
  lobbytest::StageScreen* screen = lobbytest::StageScreen::create("Mail", &log);
  GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
  frames_.step(2);
  // The request callback does nothing, so the page fetches no rows; the cards are made by hand and
  // only their buttons are passed to it.
  RequestAblePage* page = RequestAblePage::create<ShopItem>(
      engine::Size(800, 400), 120, kCard, [](const std::string&, RequestAblePage&) {});
  screen->addChild(page);

  ShopItem* used = ShopItem::create(kCard);
  engine::Ref<Packet> usedData = item({{"id", "4"}, {"buy", "1"}, {"title", "Rose"}});
  used->setData(usedData.get(), 0);
  page->globalClick(used->getButton());
  // This check has to come first, while no question has been recorded yet.
  EXPECT_FALSE(screen->lastConfirm());

  ShopItem* card = ShopItem::create(kCard);
  engine::Ref<Packet> data =
      item({{"id", "9"}, {"buy", "0"}, {"title", "Rose"}, {"price", "8000"}});
  card->setData(data.get(), 0);
  page->globalClick(card->getButton());
  ASSERT_TRUE(screen->lastConfirm());
  // Clears what was sent before the answer. Asking alone must send nothing, and neither may
  // cancelling.
  log.clear();
  screen->lastConfirm()(GameScreen::kCancelCode);
  EXPECT_TRUE(log.empty());
  // The cancelled question is used up, so the card is clicked again to ask anew.
  page->globalClick(card->getButton());
  screen->lastConfirm()(GameScreen::kOkCode);
  ASSERT_EQ(log.size(), 1u);
  // rfind with position 0 only matches at the start, so this tests that the line begins with "sent
  // 83".
  EXPECT_EQ(log[0].rfind("sent 83", 0), 0u) << log[0];
  EXPECT_NE(log[0].find("id=9"), std::string::npos) << log[0];
  EXPECT_TRUE(screen->isWaiting());
}

}  // namespace
