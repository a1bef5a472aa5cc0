// Card motion: the glide, the capped step, delays, the action set and the flip.
#include <gtest/gtest.h>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "table/cards/action_set.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"
#include "tests/table/cards/cards_env.h"

namespace {

class CardMotion : public cardstest::CardsTest {
 protected:
  // A new card stands at the layer's centre, so it is put at the origin first; its x then reads as
  // the distance covered.
  Card* gliding(float distance) {
    Card* card = layer_->createCard(11);
    card->setPosition({0, 0});
    card->startMove({distance, 0});
    return card;
  }
  void SetUp() override {
    CardsTest::SetUp();
    // Loading here keeps a later createCard from loading in the middle of a test, which would make
    // the next update step nothing.
    layer_->loadData();
    layer_->update(0.02f);  // the frame skipped after the load
  }
};

TEST_F(CardMotion, GlidesThirtyPercentPerCappedStepAndSnapsToItsTarget) {
  Card* card = gliding(100);
  EXPECT_TRUE(card->isMoving());
  layer_->update(0.5f);  // a slow frame moves as one of 0.02 s
  EXPECT_FLOAT_EQ(card->getPositionX(), 30);
  layer_->update(0.02f);
  // Each step covers 0.3 of what is left: 30, then 30 + 0.3 * 70 = 51. After 13 steps less than
  // one unit of the 100 remains, so the limit of 30 below is ample.
  EXPECT_FLOAT_EQ(card->getPositionX(), 51);
  int steps = 0;
  while (card->isActive() && steps < 100) {
    layer_->update(0.02f);
    ++steps;
  }
  EXPECT_LT(steps, 30);
  EXPECT_EQ(card->getPosition(), engine::Vec2(100, 0));  // exactly, not within a unit
  EXPECT_FALSE(card->isMoving());
}

TEST_F(CardMotion, ANearTargetOrAPlacementEndsTheGlideAtOnce) {
  // A target this near is reached inside startMove, without any update.
  Card* near = gliding(0.5f);
  EXPECT_EQ(near->getPosition(), engine::Vec2(0.5f, 0));
  EXPECT_FALSE(near->isActive());

  Card* placed = gliding(100);
  // Placing the card must drop its target, or the next step would pull it from 7 towards 100.
  placed->setPosition({7, 7});
  layer_->update(0.02f);
  EXPECT_EQ(placed->getPosition(), engine::Vec2(7, 7));
  EXPECT_FALSE(placed->isActive());
}

TEST_F(CardMotion, DelayThenShowPendingThenTheGlide) {
  Card* card = gliding(100);
  card->setVisible(false);
  card->setDelay(0.25f);
  card->setShowPending(true);
  const float dt = 0.0625f;  // exact in binary: four steps are the delay
  for (int i = 0; i < 3; ++i) {
    card->update(dt);
    EXPECT_FALSE(card->isVisible()) << i;
  }
  // The fourth step uses up the delay and shows the card but does not move it; the glide begins
  // with the fifth.
  card->update(dt);
  EXPECT_TRUE(card->isVisible());
  EXPECT_EQ(card->getPositionX(), 0);
  card->update(dt);
  EXPECT_GT(card->getPositionX(), 0);
}

// Tags are bit masks. Adding an action first removes those whose tag shares a bit with the new
// one, so the combined tag further down clears both the rotation and the flip and leaves one
// action.
TEST_F(CardMotion, ATagReplacesTheActionsSharingABit) {
  Card* card = layer_->createCard(11);
  auto* first = card->addAction(engine::RotateTo::create(1, 90), Card::kTagRotate);
  auto* second = card->addAction(engine::RotateTo::create(1, 45), Card::kTagRotate);
  auto* flip = card->addAction(engine::DelayTime::create(1), Card::kTagFlip);
  ActionSet* set = card->getActionSet();
  ASSERT_EQ(set->size(), 2u);
  EXPECT_NE(set->at(0), first);
  EXPECT_EQ(set->at(0), second);
  EXPECT_EQ(set->at(1), flip);
  EXPECT_TRUE(card->isActive());
  card->addAction(engine::DelayTime::create(1), Card::kTagRotate | Card::kTagFlip);
  EXPECT_EQ(set->size(), 1u);
  set->remove(Card::kTagAll);
  EXPECT_TRUE(set->isDone());
}

TEST_F(CardMotion, APulseAddingToItsOwnSetIsSteppedSoundly) {
  Card* card = layer_->createCard(11);
  card->setScale(1);
  // The beat runs while the set is being stepped, so the set must bear growing inside its own
  // loop.
  auto* beat = engine::CallFunc::create([card] {
    card->addAction(engine::ScaleTo::create(0.04f, 2), Card::kTagScale);
    card->addAction(engine::FadeTo::create(0.04f, 55), Card::kTagOpacity);
  });
  card->addAction(engine::RepeatForever::create(
                      engine::Sequence::create(beat, engine::DelayTime::create(0.1f))),
                  Card::kTagPulse);
  layer_->update(0.02f);
  ASSERT_EQ(card->getActionSet()->size(), 3u);
  EXPECT_FLOAT_EQ(card->getScale(), 1);  // added during the step: first steps in the next
  layer_->update(0.02f);
  layer_->update(0.02f);
  // Two steps of 0.02 s complete the 0.04 s actions, and the next beat is not due until 0.1 s have
  // passed.
  EXPECT_FLOAT_EQ(card->getScale(), 2);
  EXPECT_EQ(card->getOpacity(), 55);
  EXPECT_EQ(card->getActionSet()->size(), 1u);  // the finished steps are gone
  for (int i = 0; i < 20; ++i) layer_->update(0.02f);
  EXPECT_TRUE(card->isActive());
}

TEST_F(CardMotion, AnActionMayReplaceItselfOrGiveItsCardBack) {
  Card* self = layer_->createCard(11);
  // Both actions carry kTagFlip, so the running one is removed from the set by its own call.
  self->addAction(engine::CallFunc::create(
                      [self] { self->addAction(engine::DelayTime::create(1), Card::kTagFlip); }),
                  Card::kTagFlip);

  // The leaving card sits between two others, so a loop upset by its removal would skip or repeat
  // a neighbour.
  Card* before = gliding(100);
  Card* leaving = gliding(100);
  Card* after = gliding(100);
  CardLayer* layer = layer_;
  leaving->addAction(engine::CallFunc::create([layer, leaving] { layer->removeCard(leaving); }),
                     Card::kTagHide);
  layer_->update(0.02f);

  ASSERT_EQ(self->getActionSet()->size(), 1u);
  EXPECT_NE(dynamic_cast<engine::DelayTime*>(self->getActionSet()->at(0)), nullptr);
  // Every other card stepped exactly once.
  EXPECT_FLOAT_EQ(before->getPositionX(), 30);
  EXPECT_FLOAT_EQ(after->getPositionX(), 30);
  EXPECT_FALSE(leaving->isActive());
  EXPECT_EQ(layer_->getPool().size(), 1u);
  EXPECT_EQ(layer_->getActiveCards().size(), 3u);
}

TEST_F(CardMotion, FlipTurnsEdgeOnShowsTheFaceAndTurnsBack) {
  CardGroup* hand = CardGroup::create();
  hand->setCardLayer(layer_);
  Card* card = layer_->createCard(11);
  layer_->setImage(card, 0);  // face down, identity kept
  ASSERT_EQ(card->getID(), 0);
  ASSERT_EQ(card->getKey(), 11);
  card->setScale(1);
  hand->flipCard(card, 1);
  // The id and both flags change at once, while the image waits for the middle of the turn.
  EXPECT_EQ(card->getID(), 11);
  EXPECT_TRUE(card->getFlip());
  EXPECT_TRUE(card->getView());
  for (int i = 0; i < 11; ++i) layer_->update(0.02f);  // 0.22 s: still turning edge-on
  EXPECT_EQ(card->getImageName(), "bc.png");
  EXPECT_GT(card->getRotationY(), 45);
  // The twelfth step reaches 0.24 s, past the half at 0.225 s. The image changes while the card is
  // edge-on, and the angle jumps to the negative side so that the face opens from there.
  layer_->update(0.02f);
  EXPECT_EQ(card->getImageName(), "card_1_1.png");
  EXPECT_LT(card->getRotationY(), 0);
  for (int i = 0; i < 12; ++i) layer_->update(0.02f);  // past 0.45 s
  EXPECT_EQ(card->getRotationY(), 0);
  EXPECT_FLOAT_EQ(card->getScale(), 1);
  EXPECT_TRUE(card->getActionSet()->empty());

  hand->flipCard(card, 1);  // already shows its face
  EXPECT_TRUE(card->getActionSet()->empty());
}

TEST_F(CardMotion, OverlayTypesAndColours) {
  Card* card = layer_->createCard(11);
  // Type 0 makes no overlay where none exists; at the end of the test it only hides the one
  // already made.
  card->setType(0);
  EXPECT_EQ(card->getOverlay(), nullptr);
  // Type 9 has no colour of its own and falls back to white, the same as type 3.
  const struct {
    int type;
    uint32_t rgb;
  } colours[] = {{1, 0x8DC63F}, {2, 0xDA2C0A}, {3, 0xFFFFFF}, {4, 0xF41313}, {9, 0xFFFFFF}};
  for (const auto& c : colours) {
    card->setType(c.type);
    ASSERT_NE(card->getOverlay(), nullptr);
    EXPECT_EQ(card->getOverlay()->getColor().toRgb(), c.rgb) << c.type;
    EXPECT_EQ(card->getOverlay()->getOpacity(), 0) << c.type;  // fading in
    EXPECT_TRUE(card->getOverlay()->isVisible());
  }
  card->setType(0);
  EXPECT_FALSE(card->getOverlay()->isVisible());
}

}  // namespace
