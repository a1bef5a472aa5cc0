// Hands: set-up, group order, layout, deals and reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entry/scale.h"
#include "engine/base/director.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"
#include "table/cards/seat_setup.h"
#include "tests/support/frame_driver.h"
#include "tests/table/cards/cards_env.h"

namespace {

// The defaults let a row write just {key, group} for a face-up card in the hand; pos picks the
// layer list that the card is added to.
struct CardSpec {
  int key;  // the card id, a key of the fixture tables
  int group;
  int pos = 0;
  bool faceUp = true;
};

// One hand laid out from scratch. The width is applied only when large is set. Groups are parted
// by an extra half step: for "groups first, then keys" the gaps are 35 * 1.5 = 52.5 and 35, a span
// of 87.5, so the centred row starts at 300 - 43.75 = 256.25.
struct LayoutCase {
  const char* name;
  int game;
  CardGroup::CardType type;
  CardGroup::CardAlign align;
  int side;
  bool large;
  float width;
  std::vector<CardSpec> cards;
  // After the layout, in list order: "key@x,y" (rounded to 0.01), or "key@x,y r<angle>" for
  // rotated cards.
  std::string placed;
};

const float kMiddle = 640;  // half the visible width of the test's design size
// The expected texts of the layout table are written out from this point, so moving it means
// working out every row again.
const engine::Vec2 kAnchor(300, 100);

std::string describe(const std::vector<Card*>& cards) {
  std::string out;
  char buffer[64];
  for (Card* card : cards) {
    if (!out.empty()) out += ' ';
    // Rounding first hides float noise, and %g then drops trailing zeros, so 265.00 prints as
    // "265" and 256.25 stays whole. The angle below is cut to an integer and left out when it is
    // exactly 0.
    std::snprintf(buffer, sizeof buffer, "%d@%g,%g", card->getKey(),
                  std::round(card->getPositionX() * 100) / 100,
                  std::round(card->getPositionY() * 100) / 100);
    out += buffer;
    if (card->getRotation() != 0) out += " r" + std::to_string(int(card->getRotation()));
  }
  return out;
}

// Anchor (300, 100), step 35 (40 in large mode), layer offset (0, 50) for side 0.
const std::vector<LayoutCase> kLayouts = {
    {"align 0 centres the row",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_CENTER,
     0,
     false,
     0,
     {{10, 0}, {11, 0}, {12, 0}},
     "10@265,100 11@300,100 12@335,100"},
    {"align 1 is a column centred, growing down",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_COLUMN,
     0,
     false,
     0,
     {{10, 0}, {11, 0}, {12, 0}},
     "10@300,150 11@300,100 12@300,50"},
    {"align 2 starts at the anchor and grows right",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_LEFT,
     0,
     false,
     0,
     {{10, 0}, {11, 0}, {12, 0}},
     "10@300,100 11@335,100 12@370,100"},
    {"align 3 starts at the anchor and grows left",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_RIGHT,
     0,
     false,
     0,
     {{10, 0}, {11, 0}, {12, 0}},
     "10@300,100 11@265,100 12@230,100"},
    {"one group keeps its order",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_LEFT,
     0,
     false,
     0,
     {{50, 0}, {40, 0}, {30, 0}, {20, 0}, {10, 0}},
     "50@300,100 40@335,100 30@370,100 20@405,100 10@440,100"},
    {"groups first, then keys, half a step apart",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_CENTER,
     0,
     false,
     0,
     {{11, 1}, {20, 0}, {10, 1}},
     "20@256.25,100 10@308.75,100 11@343.75,100"},
    {"game 3 orders by group only",
     3,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_LEFT,
     0,
     false,
     0,
     {{11, 1}, {20, 0}, {10, 1}},
     "20@300,100 11@352.5,100 10@387.5,100"},
    {"group -1 alone is still ordered",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_LEFT,
     0,
     false,
     0,
     {{12, -1}, {11, -1}},
     "11@300,100 12@335,100"},
    {"played cards stand one layer up",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_LEFT,
     0,
     false,
     0,
     {{10, 0, 1}, {11, 0, 1}},
     "10@300,150 11@335,150"},
    {"layer 2 stands two layers up",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_LEFT,
     0,
     false,
     0,
     {{10, 0, 2}},
     "10@300,200"},
    {"a layer outside 0 to 4 goes to the hand",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_LEFT,
     0,
     false,
     0,
     {{10, 0, 7}},
     "10@300,100"},
    {"side 2 lays its other layers to the left",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_LEFT,
     2,
     false,
     0,
     {{10, 0, 4}},
     "10@240,100"},
    {"type 1 face down: half steps, a fan, pushed aside",
     8,
     CardGroup::TYPE_SMALL,
     CardGroup::ALIGN_CENTER,
     0,
     false,
     0,
     {{10, 0, 0, false}, {11, 0, 0, false}, {12, 0, 0, false}},
     "10@252.5,70 r-14 11@270,70 12@287.5,70 r14"},
    {"type 1 face up: a fan lifted by 10",
     8,
     CardGroup::TYPE_SMALL,
     CardGroup::ALIGN_CENTER,
     0,
     false,
     0,
     {{10, 0}, {11, 0}},
     "10@282.5,110 r-7 11@317.5,110 r7"},
    {"type 1 large with three face up starts the fan at -7",
     8,
     CardGroup::TYPE_SMALL,
     CardGroup::ALIGN_LEFT,
     0,
     true,
     1000,
     {{10, 0}, {11, 0}, {12, 0}},
     "10@300,110 r-7 11@340,110 r7 12@380,110 r21"},
    {"large mode, 2 cards: side by side at the card width",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_CENTER,
     0,
     true,
     1000,
     {{10, 0}, {11, 0}},
     "10@244,100 11@356,100"},
    {"large mode in game 5 steps 60",
     5,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_LEFT,
     0,
     true,
     1000,
     {{10, 0}, {11, 0}},
     "10@300,100 11@360,100"},
    {"large mode: layer 3 joins the hand",
     0,
     CardGroup::TYPE_NORMAL,
     CardGroup::ALIGN_LEFT,
     0,
     true,
     1000,
     {{10, 0}, {11, 0, 3}},
     "10@300,100 11@412,100"},
};

class HandLayout : public cardstest::CardsTest {
 protected:
  // The hands were given the fixture's layer, so their references are dropped before the base
  // class tears down its own state.
  void TearDown() override {
    hands_.clear();
    CardsTest::TearDown();
  }
  // The new hand has no parent yet, so the reference in hands_ is what keeps it alive after this
  // returns. Callers must still call setup() before they rely on positions.
  CardGroup* makeHand() {
    CardGroup* hand = CardGroup::create();
    hand->setCardLayer(layer_);
    hand->setCanRandom(false);
    hands_.push_back(hand);
    return hand;
  }
  // The cards come from the fixture's layer and are returned as plain pointers. They belong to no
  // hand until addCard, which reads the group and pos set here to sort them into layers.
  std::vector<Card*> make(const std::vector<CardSpec>& specs) {
    std::vector<Card*> cards;
    for (const CardSpec& spec : specs) {
      Card* card = layer_->createCard(spec.key);
      card->setGroup(static_cast<char>(spec.group));
      card->setPos(static_cast<char>(spec.pos));
      card->setFlip(spec.faceUp);
      cards.push_back(card);
    }
    return cards;
  }
  std::vector<engine::Ref<CardGroup>> hands_;
};

TEST_F(HandLayout, PlacesEachCaseOfTheTable) {
  // The expected coordinates hold only at scale 1 and a visible width of 1280. Asserting both
  // first stops the test with one clear failure instead of one for each row.
  ASSERT_FLOAT_EQ(entry::scalef(100), 100);
  ASSERT_FLOAT_EQ(engine::Director::getInstance().getVisibleSize().width, 2 * kMiddle);
  for (const LayoutCase& c : kLayouts) {
    setGame(c.game);
    CardGroup* hand = makeHand();
    hand->setup(c.type, c.align, c.side, kAnchor, 1);
    // Mode and width have to be in place before addCard, since that call does the layout. Two
    // large cards stand 112 apart because 1000 / 2 = 500 is more than the card width.
    if (c.large) {
      hand->switchMode(true);
      hand->setWidth(c.width);
    }
    std::vector<Card*> cards = make(c.cards);
    // A length of 0 means the cards were placed at once, so the positions can be read below
    // without stepping any frames.
    EXPECT_EQ(hand->addCard(cards), 0) << c.name;
    const int layer = c.cards.front().pos;
    // The list is looked up by the first card's requested layer. In the row with layer 7 that same
    // number goes to getCard, which therefore has to lead to the hand as well. In the "layer 3
    // joins the hand" row the lookup uses 0 and must find both cards.
    EXPECT_EQ(describe(hand->getCard(layer)), c.placed) << c.name;
    // Returns the cards to the shared layer before the next row asks for the same keys.
    hand->reset();
  }
}

TEST_F(HandLayout, LargeModeStepIsTheSmallerOfCardWidthAndWidthOverCount) {
  CardGroup* hand = makeHand();
  hand->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_LEFT, 0, kAnchor, 1);
  hand->switchMode(true);
  hand->setWidth(1000);
  std::vector<CardSpec> specs;
  for (int i = 0; i < 13; ++i) specs.push_back({10 + 10 * (i % 13), 0});
  hand->addCard(make(specs));
  // 1000 / 13 is about 76.9, less than the card width of 112 seen with two cards, so the width
  // shared by the count wins here.
  EXPECT_FLOAT_EQ(hand->getLargeStep().x, 1000.0f / 13);
  EXPECT_FLOAT_EQ(hand->getScale(), 1);
  EXPECT_FLOAT_EQ(hand->getScale2(), 0.85f);
}

TEST_F(HandLayout, DepthFollowsSideAndLayer) {
  CardGroup* hand = makeHand();
  hand->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_LEFT, 0, kAnchor, 1);
  hand->addCard(make({{10, 0}, {11, 0}, {12, 0, 1}}));
  // The tag equals the card's index within its layer list. Card 12 went to layer 1, where it is
  // the first entry and gets a lower z-order than the hand.
  EXPECT_EQ(hand->getCard(0)[1]->getLocalZOrder(), 51);
  EXPECT_EQ(hand->getCard(0)[1]->getTag(), 1);
  EXPECT_EQ(hand->getCard(1)[0]->getLocalZOrder(), 37);
}

TEST_F(HandLayout, GlidesAndTurnsOnceNeedSetIsOff) {
  CardGroup* hand = makeHand();
  hand->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_LEFT, 0, kAnchor, 1);
  hand->setNeedSet(false);
  std::vector<Card*> cards = make({{10, 0}});
  cards[0]->setBaseAngle(5);
  cards[0]->setRaised(true);
  hand->addCard(cards);
  EXPECT_TRUE(cards[0]->isMoving());
  EXPECT_EQ(cards[0]->getTarget(), kAnchor);  // addCard lowers it
  // Steps 1.2 s in total. The exact comparison that follows needs the glide to end on its target
  // and not merely near it.
  for (int i = 0; i < 60; ++i) layer_->update(0.02f);
  EXPECT_EQ(cards[0]->getPosition(), kAnchor);
  EXPECT_FLOAT_EQ(cards[0]->getRotation(), 5);
}

struct DealCase {
  const char* name;
  bool needSet;
  bool swap;
  int pos;
  float length;
};

// addCard returns how long the deal takes. It is 0 when the cards are placed at once, and also
// when none of them goes to layer 0, even with the animation asked for. Without swap, 13 cards
// take only 0.2.
TEST_F(HandLayout, DealLengths) {
  const DealCase deals[] = {
      {"animated deal of 13", false, true, 0, 1.57f},
      {"plain deal", false, false, 0, 0.2f},
      {"placed at once", true, true, 0, 0},
      {"no card for the hand", false, true, 1, 0},
  };
  for (const DealCase& d : deals) {
    CardGroup* hand = makeHand();
    hand->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_CENTER, 0, kAnchor, 1);
    hand->setNeedSet(d.needSet);
    hand->setSwap(d.swap);
    std::vector<CardSpec> specs;
    for (int i = 0; i < 13; ++i) specs.push_back({10 + 10 * i, 0, d.pos});
    // Compared with a tolerance because the length is a float checked against a decimal constant.
    EXPECT_NEAR(hand->addCard(make(specs)), d.length, 1e-5) << d.name;
    hand->reset();
  }
  EXPECT_EQ(makeHand()->addCard({}), 0);
}

TEST_F(HandLayout, AnAnimatedDealTakesNoTouchUntilItsWaitAndRevealsLeftToRight) {
  test::FrameDriver frames(0.02f);
  CardGroup* hand = makeHand();
  // The hand counts down its own wait, so it has to be in the scene for the frame driver to reach
  // it.
  layer_->addChild(hand);
  hand->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_CENTER, 0, kAnchor, 1);
  hand->setNeedSet(false);
  hand->setSwap(true);
  std::vector<CardSpec> specs;
  for (int i = 0; i < 4; ++i) specs.push_back({10 + 10 * i, 0});
  std::vector<Card*> cards = make(specs);
  hand->addCard(cards);
  // The deal uses up the swap flag, so a later addCard is not animated this way unless
  // setSwap(true) is called again.
  EXPECT_FALSE(hand->getSwap());
  EXPECT_FALSE(hand->isEnabled());
  // Although make() set the cards face up, each one starts hidden and with the back picture until
  // its turn comes.
  for (Card* card : cards) {
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(card->getImageName(), "bc.png");
  }
  // The fourth card waits for three steps of 0.075 s.
  EXPECT_FLOAT_EQ(cards[3]->getDelay(), 0.225f);
  // Frames step the hand's wait (0.3 s) and, through the layer, the cards.
  auto frame = [&] {
    frames.step();
    layer_->update(0.02f);
  };
  // 13 frames are 0.26 s: past the last card's delay of 0.225, yet short of the hand's 0.3 s wait,
  // so the card shows while touch is still refused.
  for (int i = 0; i < 13; ++i) frame();
  EXPECT_FALSE(hand->isEnabled());
  EXPECT_TRUE(cards[3]->isVisible());
  // 18 frames make 0.36 s, which is past the wait.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(hand->isEnabled());
  for (int i = 0; i < 10; ++i) frame();
  // After 28 frames, 0.56 s, every card shows its face; the keys 10, 20, 30 and 40 map to pictures
  // 1 to 4.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cards[i]->getImageName(), "card_" + std::to_string(i + 1) + "_0.png") << i;
  }
}

TEST_F(HandLayout, ResetGivesEveryCardBackAndReturnsHome) {
  for (int game : {0, 1, 2, 7, 8}) {
    setGame(game);
    CardGroup* hand = makeHand();
    hand->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_CENTER, 1, kAnchor, 1);
    // Spreads cards over the hand, layer 1 and the last layer, so a reset that cleared only the
    // hand would be noticed.
    hand->addCard(make({{10, 0}, {11, 0, 1}, {12, 0, 4}}));
    // A pending card is in none of the layer lists. If reset skipped it, the layer's active cards
    // checked below would not be empty.
    hand->getPendingCards().push_back(layer_->createCard(13));
    hand->setDown(true);
    hand->setSwap(true);
    // Moved away from the anchor given to setup, so that the return to it can be seen.
    hand->setPosition(engine::Vec2(0, 0));
    hand->reset();
    EXPECT_EQ(hand->getPosition(), kAnchor) << game;
    EXPECT_FALSE(hand->getDown());
    EXPECT_FALSE(hand->getSwap());
    for (int layer = 0; layer < CardGroup::kLayers; ++layer) {
      EXPECT_TRUE(hand->getCard(layer).empty()) << game;
    }
    EXPECT_TRUE(hand->getPendingCards().empty());
    EXPECT_TRUE(layer_->getActiveCards().empty()) << game;
    EXPECT_EQ(hand->getCanFireMultiCard(), game == 0 || game == 2 || game == 7) << game;
  }
}

TEST_F(HandLayout, CardListsAndIdTexts) {
  CardGroup* hand = makeHand();
  hand->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_LEFT, 0, kAnchor, 1);
  std::vector<Card*> made;
  // A "-" separates the two blocks, and the number that starts a block becomes the pos of its
  // cards: card 12 follows the leading 1 and so gets pos 1.
  hand->makeCard(parseCard("0xx0x10_1_1_0,11_1_1_0-1xx0x12_1_0_0"), made);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[2]->getPosition(), kAnchor);
  EXPECT_EQ(made[2]->getPos(), 1);
  EXPECT_EQ(made[2]->getKey(), 12);

  EXPECT_EQ(CardGroup::toString({10, -2, 33}), "10,-2,33");
  EXPECT_EQ(CardGroup::toString({}), "");
  // A field that is not a number, or has nothing between its commas, becomes 0 and is not skipped,
  // so the later values keep their index.
  EXPECT_EQ(CardGroup::toIntArray("5,x,,7"), (std::vector<int>{5, 0, 0, 7}));
  EXPECT_EQ(CardGroup::toIntArray(""), std::vector<int>{});
}

// One call of seatCardSetup: the game, seat and x go in, and the rest is expected back. The field
// moved is the shift from the given position, not the position itself.
struct SeatCase {
  int game;
  int seat;
  float x;
  CardGroup::CardType type;
  CardGroup::CardAlign align;
  engine::Vec2 moved;
  int direction;
  bool canRandom;
};

// With a screen 1280 wide, x 100 and x 900 stand for the left and right halves. In the rows that
// shift a seat sideways, the shift points outwards: -60 at x 100 in game 6 and +60 at x 900 in
// game 11. The rows of games 4 and 5 turn canRandom off even where the seat does not move.
TEST(SeatSetup, FollowsTheGameAndTheSeat) {
  using G = CardGroup;
  const SeatCase seats[] = {
      {0, 0, 900, G::TYPE_NORMAL, G::ALIGN_CENTER, {0, 0}, 1, true},
      {0, 2, 900, G::TYPE_NORMAL, G::ALIGN_COLUMN, {0, 0}, 1, true},
      {3, 3, 100, G::TYPE_NORMAL, G::ALIGN_COLUMN, {0, 0}, 1, true},
      {6, 2, 100, G::TYPE_NORMAL, G::ALIGN_LEFT, {-60, 0}, 1, true},
      {11, 3, 900, G::TYPE_NORMAL, G::ALIGN_RIGHT, {60, 0}, 1, true},
      {4, 4, 900, G::TYPE_NORMAL, G::ALIGN_CENTER, {30, -125}, -1, false},
      {4, 5, 900, G::TYPE_NORMAL, G::ALIGN_RIGHT, {120, -30}, 1, false},
      {5, 6, 100, G::TYPE_NORMAL, G::ALIGN_CENTER, {-30, -125}, 1, false},
      {5, 7, 100, G::TYPE_NORMAL, G::ALIGN_LEFT, {-120, -30}, 1, false},
      {5, 1, 100, G::TYPE_NORMAL, G::ALIGN_CENTER, {0, 0}, 1, false},
      {8, 2, 900, G::TYPE_SMALL, G::ALIGN_CENTER, {0, 0}, 1, true},
      {9, 0, 100, G::TYPE_SMALL, G::ALIGN_CENTER, {0, 0}, 1, true},
  };
  for (const SeatCase& s : seats) {
    SeatCardSetup setup = seatCardSetup(s.game, s.seat, {s.x, 300}, 1280);
    const std::string name = "game " + std::to_string(s.game) + " seat " + std::to_string(s.seat);
    EXPECT_EQ(setup.type, s.type) << name;
    EXPECT_EQ(setup.align, s.align) << name;
    EXPECT_EQ(setup.side, s.seat) << name;
    // For game 4, seat 4 this is (900 + 30, 300 - 125) = (930, 175).
    EXPECT_EQ(setup.position, engine::Vec2(s.x, 300) + s.moved) << name;
    EXPECT_EQ(setup.direction, s.direction) << name;
    EXPECT_EQ(setup.canRandom, s.canRandom) << name;
  }
}

}  // namespace
