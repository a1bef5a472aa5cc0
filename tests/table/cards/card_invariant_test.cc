// What must hold in every card game whatever the server sends and the player does: random card
// lists and operations on four hands and the centre, with touches on the own hand between and
// during them, keep every card sprite in exactly one place (one list of one hand, or the pool),
// never lose or add a sprite behind the pool's back, and give a verdict for every selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"
#include "table/cards/center_card.h"
#include "tests/table/cards/table_env.h"

namespace {

using cardtest::TableEnv;
using engine::Vec2;

const char* const kConditions[] = {
    "",
    "BO:0:200",
    "SANH:0:999,SANH2:0:999",
    "TU:0:999,3DT:0:999,4DT:0:999",
    "BO2:30:160",
    "include:31:999",
    "exactly:41",
    "include:31",
    "BOX:1:2,,",
    "::::",
    "exactly",
    "SANH:999:0",
};

class CardInvariant : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    env = std::make_unique<TableEnv>(GetParam());
    random.seed(1000 + GetParam());
    seats = {env->ownHand(), env->seat(1, Vec2(640, 650)), env->seat(2, Vec2(100, 400)),
             env->seat(3, Vec2(1180, 400))};
    centre = CenterCard::create();
    centre->setCardLayer(env->layer);
    env->scene.root->addChild(centre);
    centre->setup(GetParam() == 9 ? CardGroup::TYPE_SMALL : CardGroup::TYPE_NORMAL,
                  CardGroup::ALIGN_CENTER, 0, Vec2(640, 422), 1);
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  CardGroup* anySeat() { return seats[pick(4)]; }

  // Ids of the table, backs, ids it lacks and odd numbers.
  std::string anyId() {
    switch (pick(12)) {
      case 0:
        return "";
      case 1:
        return "999";
      case 2:
        return "-5";
      default:
        return std::to_string((3 + pick(13)) * 10 + 1 + pick(4));
    }
  }
  std::string anyToken() {
    std::string flags = "0" + std::to_string(pick(4) ? 1 : 0) + "0" +
                        std::to_string(pick(3) ? 1 : 0) + "0" + std::to_string(pick(6));
    return anyId() + flags;
  }
  // A card list as the server writes one, now and then cut or broken.
  std::string anyList() {
    std::string text;
    for (int p = 0, pieces = 1 + pick(3); p < pieces; ++p) {
      if (p) text += '-';
      text += std::to_string(pick(7)) + "00";
      for (int g = 0, groups = 1 + pick(2); g < groups; ++g) {
        if (g) text += '#';
        text += std::to_string(pick(3)) + ":";
        for (int t = 0, tokens = pick(6); t < tokens; ++t) text += (t ? "," : "") + anyToken();
      }
    }
    if (pick(10) == 0) text.resize(static_cast<size_t>(pick(static_cast<int>(text.size()) + 1)));
    if (pick(20) == 0) text = "-,#,,--#";
    return text;
  }
  std::string anyIds() {
    std::string ids;
    for (int i = 0, n = pick(5); i < n; ++i) ids += (i ? "," : "") + anyId();
    return ids;
  }

  void anyOperation() {
    CardGroup* seat = anySeat();
    switch (pick(16)) {
      case 0: {
        seat->reset();
        std::vector<Card*> out;
        seat->makeCard(parseCard(anyList()), out);
        seat->addCard(out);
        break;
      }
      case 1: {
        std::vector<CardInfo> infos = parseCard(anyList());
        std::vector<Card*> out;
        seat->moveCard(infos, out, pick(5));
        seat->makeCard(infos, out);
        seat->addCard(out);
        break;
      }
      case 2:
        seat->sendCard(pick(8) ? anySeat() : nullptr, anyList(), anyId());
        break;
      case 3:
        seat->downallPhom(anyList());
        break;
      case 4:
        seat->eatCard(anyId(), pick(8) ? anySeat() : nullptr);
        break;
      case 5:
        seat->showRemainCard(anyList());
        break;
      case 6:
        seat->setSort(anyList());
        seat->sortCard();
        break;
      case 7:
        seat->showSuggest(anyIds());
        break;
      case 8:
        seat->showBlindCard(anyIds());
        break;
      case 9:
        seat->clearAllEffect();
        break;
      case 10: {
        // A play: the seat's cards named by the list leave for the centre.
        std::vector<CardInfo> infos = parseCard(anyList());
        std::vector<Card*> out;
        seat->moveCard(infos, out, 0);
        env->layer->makeCard(infos, out);
        centre->addCard(out, false);
        seat->relayout(0);
        break;
      }
      case 11:
        centre->setCard(anyIds());
        break;
      case 12:
        centre->addCard(anyList());
        break;
      case 13: {
        // The own play waits for the server: the raised cards go to the pending list (the
        // table does so once the finger has pushed them up and let go).
        if (seats[0]->getTouchedCard()) break;
        std::vector<Card*>& hand = seats[0]->getCard(0);
        for (Card* card : seats[0]->getUpCards()) {
          auto it = std::find(hand.begin(), hand.end(), card);
          if (it == hand.end()) continue;
          hand.erase(it);
          seats[0]->getPendingCards().push_back(card);
        }
        break;
      }
      case 14:
        seats[0]->clearPendingCard();
        break;
      default:
        env->step(pick(30));
    }
  }

  // The own hand under a finger: taps, sweeps and drags at random points, sometimes left
  // pressed while the next operation runs.
  void anyTouch() {
    test::InputDriver& input = env->scene.input;
    Vec2 p(300 + pick(700), 60 + pick(400));
    input.touchDownAt(p);
    for (int i = 0, moves = pick(4); i < moves; ++i) {
      p = p + Vec2(static_cast<float>(pick(300) - 150), static_cast<float>(pick(300) - 120));
      input.touchMoveTo(p);
      env->step();
    }
    if (pick(3)) {
      input.touchUpAt(p);
    } else {
      anyOperation();
      input.touchMoveTo(p + Vec2(40, 40));
      input.touchUpAt(p + Vec2(40, 40));
    }
  }

  void expectEachCardInOnePlace() {
    std::map<const Card*, int> places;
    auto count = [&](const std::vector<Card*>& list) {
      for (const Card* card : list) ++places[card];
    };
    for (CardGroup* seat : seats) {
      for (int layer : {0, 4, 2}) count(seat->getCard(layer));
      count(seat->getPendingCards());
      for (const Card* card : seat->getEffectCards()) {
        size_t held = 0;
        for (const std::vector<Card*>* list :
             {&seat->getCard(0), &seat->getCard(4), &seat->getCard(2), &seat->getPendingCards()}) {
          held += static_cast<size_t>(std::count(list->begin(), list->end(), card));
        }
        EXPECT_EQ(held, 1u) << "a highlighted card outside its hand";
      }
    }
    // A touch never outlives its card's place in the hand.
    if (const Card* touched = seats[0]->getTouchedCard()) {
      const std::vector<Card*>& hand = seats[0]->getCard(0);
      EXPECT_NE(std::find(hand.begin(), hand.end(), touched), hand.end());
    }
    for (int layer : {0, 4, 2}) count(centre->getCard(layer));
    count(centre->getMiddle());

    const std::vector<Card*>& active = env->layer->getActiveCards();
    const std::vector<Card*>& pool = env->layer->getPool();
    for (const Card* card : active) {
      auto it = places.find(card);
      EXPECT_EQ(it == places.end() ? 0 : it->second, 1) << "an active card not in one place";
    }
    for (const Card* card : pool) EXPECT_EQ(places.count(card), 0u) << "a pooled card still listed";
    EXPECT_EQ(places.size(), active.size()) << "a listed card is neither active nor pooled";
    size_t sprites = 0;
    for (const engine::Node* child : env->layer->getChildren()) {
      if (dynamic_cast<const Card*>(child)) ++sprites;
    }
    EXPECT_EQ(active.size() + pool.size(), sprites);
  }

  // A random selection of the own hand, in the order picked, against a random condition.
  void expectAVerdict() {
    CardGroup* own = seats[0];
    std::vector<Card*> selection = own->getCard(0);
    std::shuffle(selection.begin(), selection.end(), random);
    selection.resize(static_cast<size_t>(pick(static_cast<int>(selection.size()) + 1)));
    own->setCondition(kConditions[pick(std::size(kConditions))]);
    own->setLen(pick(4));
    std::vector<int> verdict = own->checkCondition(selection);
    if (verdict.empty()) return;
    ASSERT_FALSE(selection.empty());
    EXPECT_TRUE(std::is_sorted(verdict.begin(), verdict.end()));
    if (own->getCondition().rfind("exactly", 0) == 0) {
      EXPECT_EQ(verdict.size(), 1u);
    } else {
      EXPECT_EQ(verdict.size(), selection.size());
    }
  }

  std::unique_ptr<TableEnv> env;
  std::mt19937 random;
  std::vector<CardGroup*> seats;
  CenterCard* centre = nullptr;
};

TEST_P(CardInvariant, RandomListsAndOperationsKeepEveryCardInOnePlace) {
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    if (pick(3) == 0) {
      anyTouch();
    } else {
      anyOperation();
    }
    expectEachCardInOnePlace();
    expectAVerdict();
    if (HasFailure()) return;
  }
  for (CardGroup* seat : seats) seat->reset();
  centre->reset();
  env->settle(0.2f);
  EXPECT_TRUE(env->layer->getActiveCards().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryCardGame, CardInvariant,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11),
                         [](const testing::TestParamInfo<int>& info) {
                           return "game" + std::to_string(info.param);
                         });

}  // namespace
