#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "table/cards/action_set.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"
#include "tests/table/cards/card_notation.h"
#include "tests/table/cards/table_env.h"

namespace {

using cardtest::TableEnv;
using cardtest::wire;
using engine::Vec2;

// Seats of a Phom table: the own hand (large, at the bottom) and two other seats whose hands
// hold backs. Lists read as TableEnv::show writes them ("^" raised, "~" hidden, "*" face down).
class HandOps : public ::testing::Test {
 protected:
  void SetUp() override {
    own = env.ownHand();
    left = env.seat(2, Vec2(100, 400));
    top = env.seat(1, Vec2(640, 650));
  }
  // Deals backs that carry no identity, as other seats' hands do.
  void dealBacks(CardGroup* hand, int count) {
    std::string names;
    for (int i = 0; i < count; ++i) names += "- ";
    env.deal(hand, names);
  }
  static std::string show(CardGroup* hand, int layer) {
    return TableEnv::show(hand->getCard(layer));
  }

  TableEnv env{1};
  CardGroup* own = nullptr;
  CardGroup* left = nullptr;
  CardGroup* top = nullptr;
};

TEST(CardWire, TheTestNotationWritesTheServersText) {
  EXPECT_EQ(wire("0 0:3s 4s|1:9s; 3 0:5s*"), "0000:31010100,41010100#1:91010100-3000:51010000");
  EXPECT_EQ(wire("2 0:- 9h~+1"), "2000:010100,94000101");
}

TEST_F(HandOps, MoveCardTakesExactMatchesFirstThenCardsWithoutAFace) {
  struct Case {
    const char* before;  // the hand, dealt as written
    const char* parsed;
    const char* taken;  // out, in order
    const char* left;   // what stays in the hand
    size_t unmatched;
  };
  const Case cases[] = {
      // Backs are revealed from the left: the last parsed card is placed first.
      {"- - -", "0 0:3s 4s", "3s 4s", "-*", 0},
      // The face-up 4s is re-used as itself; the back is not made a second 4s.
      {"- 4s", "0 0:4s", "4s", "-*", 0},
      {"- 4s", "0 0:4s 9s", "4s 9s", "", 0},
      // A face-up card of another id is passed over.
      {"5s", "0 0:4s", "", "5s", 1},
      {"", "0 0:4s", "", "", 1},
      // A face-down card still knows its keys and is matched by them.
      {"6s* -", "0 0:6s", "6s", "-*", 0},
      // The face-down 5s is kept for 5s, not handed to 6s served before it.
      {"5s*", "0 0:5s 6s", "5s", "", 1},
      {"- 5s*", "0 0:5s 6s", "5s 6s", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " <- " << c.parsed);
    top->reset();
    std::vector<Card*> dealt = env.cards(c.before);
    top->setNeedSet(true);
    top->addCard(dealt);
    std::vector<CardInfo> infos = parseCard(wire(c.parsed));
    std::vector<Card*> out;
    top->moveCard(infos, out, 0);
    EXPECT_EQ(TableEnv::show(out), c.taken);
    EXPECT_EQ(show(top, 0), c.left);
    EXPECT_EQ(infos.size(), c.unmatched);
    for (Card* card : out) EXPECT_TRUE(card->getOld());
  }
}

TEST_F(HandOps, SendingOntoALaidDownSetReusesItAndMovesOnlyTheSentCard) {
  env.deal(left, "3s 4s 5s", 3);
  dealBacks(top, 4);
  std::vector<Card*> set = left->getCard(3);
  top->getCard(0)[0]->setKey(61);  // the sender's card, as its own seat would know it
  Card* sent = top->getCard(0)[0];

  left->sendCard(top, wire("3 0:3s 4s 5s 6s"), "61");
  env.settle();
  EXPECT_EQ(show(left, 3), "3s 4s 5s 6s");
  for (size_t i = 0; i < set.size(); ++i) EXPECT_EQ(left->getCard(3)[i], set[i]);
  EXPECT_EQ(left->getCard(3)[3], sent);
  EXPECT_EQ(sent->getType(), 2);
  EXPECT_EQ(show(top, 0), "-* -* -*");

  // A sent card the sender no longer shows is made at the sender's seat.
  left->sendCard(top, wire("3 0:3s 4s 5s 6s 7s"), "71");
  EXPECT_EQ(left->getCard(3)[4]->getType(), 2);
  EXPECT_EQ(show(top, 0), "-* -*");  // a back of the sender is used first
  // No sender: nothing changes.
  left->sendCard(nullptr, wire("3 0:9s"), "91");
  EXPECT_EQ(show(left, 3), "3s 4s 5s 6s 7s");
}

TEST_F(HandOps, LayingDownMovesTheSetsOutOfTheHand) {
  dealBacks(top, 5);
  top->downallPhom(wire("3 0:3s 4s 5s|1:9s 9c 9d"));
  env.settle();
  EXPECT_EQ(show(top, 3), "3s 4s 5s 9s 9c 9d");
  EXPECT_EQ(show(top, 0), "");  // five backs re-used, one card made
  EXPECT_FALSE(top->getCanFireMultiCard());
}

TEST_F(HandOps, EatingTakesTheOtherSeatsLastPlayedCard) {
  env.deal(top, "7s 8s", 2);
  env.deal(left, "3s", 0);
  Card* eight = top->getCard(2)[1];
  int z = eight->getLocalZOrder();

  left->eatCard("81", top);
  EXPECT_EQ(show(top, 2), "7s");
  EXPECT_EQ(show(left, 3), "8s");
  EXPECT_EQ(eight->getType(), 1);
  EXPECT_EQ(eight->getPos(), 0);
  EXPECT_FLOAT_EQ(eight->getScale(), left->getScale2());
  EXPECT_EQ(eight->getLocalZOrder(), 50);
  env.settle(0.3f);
  EXPECT_NE(eight->getLocalZOrder(), 50);
  (void)z;

  // The own hand in large mode takes it into the hand, untilted.
  env.deal(top, "9s", 2);
  own->eatCard("91", top);
  EXPECT_EQ(show(own, 0), "9s");
  EXPECT_FLOAT_EQ(own->getCard(0)[0]->getBaseAngle(), 0);

  // A card the seat has not played, or no seat: both hands stay.
  left->eatCard("x71", top);  // reads 0
  EXPECT_EQ(show(top, 2), "7s");
  left->eatCard("41", top);
  left->eatCard("71", nullptr);
  EXPECT_EQ(show(top, 2), "7s");
  EXPECT_EQ(show(left, 3), "8s");
}

TEST_F(HandOps, RevealingTheRestFlipsWhatIsThereAndTakesWhatIsFaceUp) {
  dealBacks(top, 3);
  env.deal(top, "9s", 2);
  Card* played = top->getCard(2)[0];
  top->showRemainCard(wire("0 0:4s 3s; 2 0:9s"));
  env.settle();
  // The played 9s is taken as it is; two backs take 4s and 3s in hand order and turn up.
  EXPECT_EQ(show(top, 2), "9s");
  EXPECT_EQ(top->getCard(2)[0], played);
  EXPECT_EQ(show(top, 0), "4s 3s -*");
  EXPECT_EQ(top->getCard(0)[0]->getID(), 41);
  EXPECT_EQ(top->getSort(), wire("0 0:4s 3s; 2 0:9s"));

  // Cards nowhere on the table are made at the seat.
  left->showRemainCard(wire("0 0:5s 6s"));
  env.settle();
  EXPECT_EQ(show(left, 0), "5s 6s");
}

TEST_F(HandOps, RevealingAFaceDownCardOfTheOwnHandFlipsItToItsFace) {
  env.deal(top, "3s 4s");
  Card* hidden = top->getCard(0)[1];
  env.layer->setImage(hidden, 0);  // turned down, the keys stay
  hidden->setFlip(false);
  top->showRemainCard(wire("0 0:3s 4s"));
  env.settle();
  EXPECT_EQ(show(top, 0), "3s 4s");
  EXPECT_EQ(hidden->getID(), 41);
}

TEST_F(HandOps, SortingFollowsTheSortTextAndKeepsTheRest) {
  struct Case {
    const char* sort;
    const char* after;
  };
  const Case cases[] = {
      {"0 0:6s 4s", "6s 4s 3s 5s"},
      {"0 0:6s|1:5s", "6s 5s 3s 4s"},
      {"3 0:6s; 0 0:5s", "5s 3s 4s 6s"},
      {"3 0:6s", "3s 4s 5s 6s"},  // no piece for the hand: the order stays
      {"", "3s 4s 5s 6s"},
      {"0", "3s 4s 5s 6s"},
      {"0 0:9s", "3s 4s 5s 6s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    own->reset();
    env.deal(own, "3s 4s 5s 6s");
    own->setSort(*c.sort ? wire(c.sort) : "");
    own->sortCard();
    EXPECT_EQ(show(own, 0), c.after);
  }
}

TEST_F(HandOps, ASuggestionRaisesTheSuggestedCards) {
  env.deal(own, "3s 4s 5s 6s");
  own->setCanFireMultiCard(false);
  own->showSuggest("51,31");
  env.settle();
  EXPECT_EQ(show(own, 0), "3s^ 4s 5s^ 6s");
  EXPECT_EQ(own->getLastSuggestion(), "31,51");
  EXPECT_TRUE(own->getCanFireMultiCard());
  EXPECT_EQ(own->getCard(0)[0]->getPosition().y, 165);
  own->showSuggest("41");
  EXPECT_EQ(show(own, 0), "3s 4s^ 5s 6s");
  own->showSuggest("");
  EXPECT_EQ(show(own, 0), "3s 4s^ 5s 6s");
  EXPECT_EQ(own->getLastSuggestion(), "41");
}

TEST_F(HandOps, HighlightsPulseUntilDropped) {
  env.deal(own, "3s 4s 5s");
  own->showBlindCard("31,51");
  std::vector<Card*>& cards = own->getCard(0);
  EXPECT_EQ(own->getEffectCards().size(), 2u);
  EXPECT_TRUE(cards[0]->getEffect());
  EXPECT_FALSE(cards[1]->getEffect());
  env.settle(1.0f);  // past the first wait: growing and fading
  EXPECT_GT(cards[0]->getScale(), own->getScale());
  EXPECT_LT(cards[0]->getOpacity(), 255);
  own->showBlindCard("");  // keeps them
  EXPECT_EQ(own->getEffectCards().size(), 2u);
  own->addEffectCard(cards[0]);  // once only
  EXPECT_EQ(own->getEffectCards().size(), 2u);

  own->clearAllEffect();
  EXPECT_TRUE(own->getEffectCards().empty());
  EXPECT_FALSE(cards[0]->getEffect());
  EXPECT_EQ(cards[0]->getOpacity(), 255);
  EXPECT_FLOAT_EQ(cards[0]->getScale(), own->getScale());
  env.settle(3.0f);
  EXPECT_FLOAT_EQ(cards[0]->getScale(), own->getScale());
}

}  // namespace
