/*
 * Checks where a CenterCard puts played cards and which of its lists holds them. Each test calls
 * start first, which builds a new table and centre for a given game and card type. Plays in game 0
 * move through three lists, newest, middle and played, and then return to the layer's pool; the
 * small type in game 9 lines its cards up in list 0 instead. Animated plays need env->settle()
 * before positions are read, while setCard places its cards at once.
 */
#include "table/cards/center_card.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "table/cards/card.h"
#include "tests/table/cards/card_notation.h"
#include "tests/table/cards/table_env.h"

namespace {

using cardtest::TableEnv;
using engine::Vec2;

// The centre at (640, 422), step 35: piles 40 apart vertically, the newest lowest.
class CenterPiles : public ::testing::Test {
 protected:
  void start(int game, CardGroup::CardType type = CardGroup::TYPE_NORMAL) {
    // The old table goes first; assigning straight away would build the new one while the old
    // still existed.
    env.reset();
    env = std::make_unique<TableEnv>(game);
    centre = CenterCard::create();
    centre->setCardLayer(env->layer);
    centre->setListener(&env->listener);
    centre->setScale(0.85f);
    centre->setScale2(0.7f);
    env->scene.root->addChild(centre);
    env->scene.root->addTouch(centre, 0);
    centre->setup(type, CardGroup::ALIGN_CENTER, 0, Vec2(640, 422), 1);
    centre->reset();
  }
  // "3s@605,422 4s@640,422"
  static std::string where(const std::vector<Card*>& cards) {
    // Rounding to a tenth lets the thirds in the layout compare as text, so 616.666 reads 616.7.
    std::string out;
    for (const Card* card : cards) {
      char at[48];
      std::snprintf(at, sizeof at, "@%g,%g", std::round(card->getPosition().x * 10) / 10,
                    std::round(card->getPosition().y * 10) / 10);
      out += (out.empty() ? "" : " ") + cardtest::nameOf(card->getKey()) + at;
    }
    return out;
  }

  std::unique_ptr<TableEnv> env;
  // Belongs to env's scene, so the pointer is good only until the next start.
  CenterCard* centre = nullptr;
};

TEST_F(CenterPiles, ThreePilesLeanAlternatelyAndTheFourthPlayGivesTheFirstBack) {
  start(0);
  struct Play {
    const char* cards;
    const char* newest;  // the lower list
    const char* middle;
    const char* oldest;  // the played list
  };
  // The expected x values fit a first card at 640 - 17.5n for n cards, shifted by 35n/6 to
  // alternate sides once a pile leans. Three cards leaning right start at 587.5 + 17.5 = 605; a
  // single card leaning left stands at 622.5 - 5.8 = 616.7. The piles stay centred on y 422: one
  // at 422, two at 402 and 442, three at 382, 422 and 462.
  const Play plays[] = {
      // The first play after a reset stands centred.
      {"3s 4s", "3s@605,422 4s@640,422", "", ""},
      {"5s", "5s@616.7,402", "3s@616.7,442 4s@651.7,442", ""},
      {"6s 7s 8s", "6s@605,382 7s@640,382 8s@675,382", "5s@616.7,422", "3s@616.7,462 4s@651.7,462"},
      {"9s", "9s@616.7,382", "6s@605,422 7s@640,422 8s@675,422", "5s@616.7,462"},
  };
  std::vector<Card*> first;
  for (const Play& play : plays) {
    SCOPED_TRACE(play.cards);
    std::vector<Card*> cards = env->cards(play.cards);
    if (first.empty()) first = cards;
    centre->addCard(cards, false);
    env->settle();
    EXPECT_EQ(where(centre->getCard(4)), play.newest);
    EXPECT_EQ(where(centre->getMiddle()), play.middle);
    EXPECT_EQ(where(centre->getCard(2)), play.oldest);
  }
  // 3s and 4s were pushed out by the fourth play, so they must be hidden and back in the pool.
  for (Card* card : first) {
    EXPECT_FALSE(card->isVisible());
    EXPECT_NE(std::find(env->layer->getPool().begin(), env->layer->getPool().end(), card),
              env->layer->getPool().end());
  }
  // The newest pile lies on top, at its scale, tilted a little.
  Card* newest = centre->getCard(4)[0];
  EXPECT_EQ(newest->getLocalZOrder(), 50);
  EXPECT_FLOAT_EQ(newest->getScale(), 0.7f);
  EXPECT_LE(std::abs(newest->getRotation()), 8);
  EXPECT_EQ(centre->getCard(2)[0]->getLocalZOrder(), -26);
}

TEST_F(CenterPiles, APileWithNoCardsOrTheSameCardTwiceKeepsEachCardInOnePlace) {
  start(0);
  std::vector<Card*> none;
  centre->addCard(none, false);
  EXPECT_TRUE(centre->getCard(4).empty());
  std::vector<Card*> cards = env->cards("3s 4s");
  centre->addCard(cards, false);
  // 4s is already in the newest pile and is named twice here. It must move to the new pile once,
  // leaving only 3s to become the middle pile, and the null is skipped.
  std::vector<Card*> again = {cards[1], cards[1], nullptr};
  centre->addCard(again, false);
  env->settle();
  EXPECT_EQ(TableEnv::show(centre->getCard(4)), "4s");
  EXPECT_EQ(TableEnv::show(centre->getMiddle()), "3s");
}

TEST_F(CenterPiles, CommunityCardsFlyInAndEndCentredOnTheThird) {
  start(9, CardGroup::TYPE_SMALL);
  std::vector<std::string> sounds;
  centre->setSoundQueue([&](const std::string& name) { sounds.push_back(name); });
  // The two literals join into one text, the form the server sends for list 0, group 0 with 3s, 4s
  // and 5s.
  centre->addCard(
      "000"
      "0:31010100,41010100,51010100");
  // They wait off the right side, 50 apart, and leave 0.15 s after each other.
  EXPECT_EQ(where(centre->getCard(0)), "3s@1380,422 4s@1430,422 5s@1480,422");
  // Two steps are enough for the first card to leave, but not for the second with its 0.15 s
  // delay; the sound is queued per card.
  env->step(2);
  EXPECT_EQ(sounds.size(), 1u);
  env->settle();
  EXPECT_EQ(sounds, (std::vector<std::string>(3, "deal_card")));
  EXPECT_EQ(where(centre->getCard(0)), "3s@440,422 4s@540,422 5s@640,422");
  // The fourth card lands 100 further right, and the three already lying there keep their places.
  centre->addCard("0000:61010100");
  env->settle();
  EXPECT_EQ(where(centre->getCard(0)), "3s@440,422 4s@540,422 5s@640,422 6s@740,422");
  EXPECT_FLOAT_EQ(centre->getCard(0)[3]->getScale(), 0.85f);
  centre->addCard("");
  EXPECT_EQ(centre->getCard(0).size(), 4u);
}

TEST_F(CenterPiles, SetCardShowsTheCurrentCardsAtOnce) {
  struct Case {
    int game;
    CardGroup::CardType type;
    const char* ids;
    const char* hand;
    const char* pile;
  };
  // The 9s 9c play leans right, so three cards start at 640 - 52.5 - 17.5 = 570. The small type
  // fills list 0 in steps of 100 and leaves the pile empty.
  const Case cases[] = {
      {0, CardGroup::TYPE_NORMAL, "", "", ""},
      // The pile before it leaned one way, so this one leans the other.
      {0, CardGroup::TYPE_NORMAL, "31,41,51", "", "3s@570,422 4s@605,422 5s@640,422"},
      {0, CardGroup::TYPE_NORMAL, "141", "", "14s@616.7,422"},
      {9, CardGroup::TYPE_SMALL, "31,41", "3s@440,422 4s@540,422", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids);
    start(c.game, c.type);
    std::vector<Card*> before = env->cards("9s 9c");
    centre->addCard(before, false);  // whatever was there goes
    centre->setCard(c.ids);
    // No settle comes before these checks: setCard must have put the cards in place already.
    EXPECT_EQ(where(centre->getCard(0)), c.hand);
    EXPECT_EQ(where(centre->getCard(4)), c.pile);
    EXPECT_TRUE(centre->getMiddle().empty());
  }
  // The centre is still the one from the last case, so this reads the first card of "31,41", which
  // takes the setScale value rather than the pile's setScale2.
  Card* ace = centre->getCard(0).empty() ? nullptr : centre->getCard(0)[0];
  ASSERT_NE(ace, nullptr);
  EXPECT_FLOAT_EQ(ace->getScale(), 0.85f);
}

TEST_F(CenterPiles, ATwoKeyCardKeepsBothKeys) {
  start(0);
  centre->setCard("141");
  Card* ace = centre->getCard(4)[0];
  EXPECT_EQ(ace->getKey(), 141);
  // Only 141 was passed in; the second key is the same suit at rank 1, so 14 * 10 + 1 pairs with 1
  // * 10 + 1.
  EXPECT_EQ(ace->getKey2(), 11);
  EXPECT_FLOAT_EQ(ace->getScale(), 0.7f);
}

TEST_F(CenterPiles, ATapOnThePileReachesNoHandler) {
  start(0);
  centre->setCard("31,41");
  // start registered the centre for touches, so the tap can reach it, yet it must neither call the
  // listener nor leave a touch in progress.
  env->scene.input.tapAt(Vec2(640, 422));
  EXPECT_TRUE(env->listener.log.empty());
  EXPECT_EQ(centre->getTouchState(), CardGroup::TOUCH_IDLE);
}

}  // namespace
