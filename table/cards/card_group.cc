/*
 * Keeps one seat's cards in lists by layer and turns list order into positions, angles and
 * z-orders. Changes to the lists or the anchor end in relayout, which sorts the layer by group,
 * spaces it along the step and either places the cards or hands each a glide and a turn that
 * Card::update carries out. addCard files new cards and, for the hand, runs a timed deal with
 * touch switched off until its callback. needSet_ chooses between instant placement and motion,
 * and largeMode_ changes which list layer 3 means. Lists hold plain pointers, and reset gives the
 * cards back to the card layer.
 */
#include "table/cards/card_group.h"

#include <algorithm>
#include <cstdint>

#include "core/data/leading_integer.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/dump.h"
#include "table/cards/action_set.h"
#include "table/cards/card.h"
#include "table/cards/card_images.h"
#include "table/cards/card_layer.h"
#include "ui/widgets/rotation_3d.h"

namespace {

constexpr float kTurnTime = 0.2f;
constexpr float kDealStagger = 0.075f;
// The deal of n hand cards waits 0.075 n s before the reveal and reports 0.075 n + 0.4 + 0.015 n s
// as its length: for 13 cards, 0.975 s and 1.57 s.
constexpr float kRevealStagger = 0.015f;
constexpr float kDealTail = 0.4f;
constexpr float kPlainDealTime = 0.2f;
constexpr float kFanDegrees = 14;

bool isOneOf(int game, std::initializer_list<int> games) {
  return std::find(games.begin(), games.end(), game) != games.end();
}

engine::Vec2 design(float x, float y) {
  return {entry::scalef(x), entry::scalef(y)};
}

}  // namespace

CardGroup* CardGroup::create() {
  return engine::createAutoreleased<CardGroup>();
}

CardGroup::CardGroup() : raiseHeight_(entry::scalef(25)) {}

CardGroup::~CardGroup() = default;

int CardGroup::game() {
  return GameManager::getInstance()->getGameId();
}

void CardGroup::setPosition(const engine::Vec2& position) {
  Node::setPosition(position);
  relayout(0);
  relayout(4);
  relayout(3);
  relayout(2);
}

// Sets the seat's geometry and records the home position that reset returns to. It overwrites
// step_ and layerOffset_, which switchMode also sets, so the later of the two calls decides them.
void CardGroup::setup(CardType type, CardAlign align, int side, const engine::Vec2& position,
                      int direction) {
  zBase_ = side == 0 ? 50 : 0;
  side_ = side;
  type_ = type;
  align_ = align;
  setPosition(position);
  cardSize_ =
      engine::Size(entry::scalef(isOneOf(game(), {0, 1, 2, 7}) ? 112 : 118), entry::scalef(152));
  if (align <= ALIGN_RIGHT) {
    if (align == ALIGN_COLUMN) {
      step_ = design(0, -50);
      zStep_ = 1;
    } else {
      // Right alignment reverses both the step and the z-order: with direction 1 the cards run
      // leftwards from the anchor and each lies beneath the one before.
      int e = align == ALIGN_RIGHT ? -1 : 1;
      step_ = design(static_cast<float>(35 * direction * e), 0);
      zStep_ = direction * e;
    }
  }
  // Decides whether layers further from the hand lie above it (sides 1 and 3) or beneath it; see
  // z0 in relayout.
  zDirection_ = side == 1 || side == 3 ? 1 : -1;
  switch (side) {
    case 0:
      layerOffset_ = design(0, 50);
      break;
    case 1:
      layerOffset_ = design(0, -50);
      break;
    case 2:
      layerOffset_ = design(-60, 0);
      break;
    case 3:
      layerOffset_ = design(60, 0);
      break;
    default:
      layerOffset_ = {};
  }
  homePosition_ = getPosition();
}

// Changes only the measures. Cards already in the lists stay where they are, on the screen and in
// their lists, until the next relayout.
void CardGroup::switchMode(bool large) {
  largeMode_ = large;
  scale_ = large ? 1.0f : 0.65f;
  scale2_ = large ? 0.85f : 0.65f;
  layerOffset_ = design(0, large ? 65 : 50);
  step_ = design(40, 0);
}

std::vector<Card*>& CardGroup::getCard(int layer) {
  switch (layer) {
    case 3:
      return largeMode_ ? hand_ : lower_;
    case 4:
      return lower_;
    case 1:
    case 2:
      return played_;
    default:
      return hand_;
  }
}

float CardGroup::getLayerIndex(int layer) const {
  if (layer == 0) return 0;
  return (layer == 2 ? 2.0f : 1.0f) + (largeMode_ ? 0.2f : 0.0f);
}

// Sorts the list in place as well as counting, so relayout relies on it to bring each group's
// cards together. An empty list counts as one group, and a list that shares one group other than
// -1 keeps its order.
int CardGroup::getGroupCount(int layer) {
  std::vector<Card*>& cards = getCard(layer);
  if (cards.empty()) return 1;
  const char first = cards.front()->getGroup();
  if (first != -1 && std::all_of(cards.begin(), cards.end(),
                                 [first](Card* c) { return c->getGroup() == first; })) {
    return 1;
  }
  const bool groupOnly = game() == 3;
  auto value = [groupOnly](const Card* c) {
    // The group outweighs any key below 1000: group 1 with key 134 gives 1134 and sorts before
    // group 2 with key 31, which gives 2031. Group -1 sorts before group 0.
    return int64_t{c->getGroup()} * 1000 + (groupOnly ? 0 : int64_t{c->getKey()});
  };
  for (size_t i = 0; i + 1 < cards.size(); ++i) {
    for (size_t j = i + 1; j < cards.size(); ++j) {
      if (value(cards[j]) < value(cards[i])) std::swap(cards[i], cards[j]);
    }
  }
  int groups = 1;
  for (size_t i = 1; i < cards.size(); ++i) {
    if (cards[i]->getGroup() != cards[i - 1]->getGroup()) ++groups;
  }
  return groups;
}

void CardGroup::relayout(int layer) {
  if (largeMode_ && layer == 3) return;  // its cards live in the hand
  std::vector<Card*>& cards = getCard(layer);
  if (cards.empty()) return;
  const bool largeHand = layer == 0 && largeMode_;
  if (largeHand) {
    float s;
    const int gameId = game();
    if (gameId == 5) {
      s = entry::scalef(60);
    } else if (gameId == 8 || gameId == 9) {
      s = entry::scalef(40);
    } else {
      // Cards sit side by side while they fit and overlap when they do not. With a scaled card
      // width of 112 and a width of 910, 5 cards step by 112 and 13 cards by 70. The early return
      // on an empty list keeps the divisor above zero.
      s = std::min(cardSize_.width * scale_, width_ / static_cast<float>(hand_.size()));
    }
    largeStep_ = {s, 0};
  }
  const float f = getLayerIndex(layer) + static_cast<float>(space_);
  engine::Vec2 d = largeHand ? largeStep_ : step_;
  if (type_ == TYPE_SMALL && !cards.front()->getFlip()) d = d * 0.5f;
  const size_t n = cards.size();
  const int groups = getGroupCount(layer);
  // Each boundary between groups adds half a step, so g is the extra length of the row in steps.
  const float g = groups < 2 ? 0 : static_cast<float>(groups - 1) * 0.5f;

  // Each layer index is worth 13 z levels. On side 0 the hand starts at 50 and layer 2 at 50 - 26
  // = 24, beneath it; on side 1 they start at 0 and 26.
  const int z0 =
      static_cast<int>(static_cast<float>(zBase_) + static_cast<float>(zDirection_) * f * 13);
  for (size_t i = 0; i < n; ++i) {
    Card* card = cards[i];
    card->setTag(static_cast<int>(i));
    // The touched card keeps the z-order that the touch gave it.
    if (card != touchedCard_) card->setLocalZOrder(z0 + static_cast<int>(i) * zStep_);
  }

  engine::Vec2 start;
  if (align_ != ALIGN_LEFT && align_ != ALIGN_RIGHT) {
    // Centres the row on the anchor. Five cards in three groups have g = 1 and start at -2.5
    // steps; four steps and two half gaps later the last card stands at +2.5.
    start = d * (0.5f - (static_cast<float>(n) + g) * 0.5f);
  }
  engine::Vec2 p = getPosition() + layerOffset_ * f + start;

  float a0 = 0;
  float da = 0;
  if (type_ == TYPE_SMALL) {
    // Spreads the fan evenly about upright: three cards get -14, 0 and 14 degrees.
    a0 = (0.5f - static_cast<float>(n) * 0.5f) * kFanDegrees;
    da = kFanDegrees;
    if (cards.front()->getFlip()) {
      p.y += entry::scalef(10);
      if (largeMode_) a0 = n == 3 ? -7.0f : 0.0f;
    } else {
      const float middle = engine::Director::getInstance().getVisibleSize().width * 0.5f;
      // A face-down small hand is shifted away from the middle of the screen, to the side on which
      // its anchor lies.
      p.x += entry::scalef(getPositionX() < middle ? -30.0f : 30.0f);
      p.y -= entry::scalef(30);
    }
  }

  for (size_t i = 0; i < n; ++i) {
    Card* card = cards[i];
    const float angle = card->getBaseAngle() + a0 + da * static_cast<float>(i);
    if (i > 0 && card->getGroup() != cards[i - 1]->getGroup()) p += d * 0.5f;
    if (needSet_) {
      card->setPosition(p);
      // A turn still running would overwrite the angle set on the next line.
      card->getActionSet()->remove(Card::kTagRotate);
      // The touched card is left out so that the layout does not pull it from the finger. Its slot
      // x is still recorded below, and the cards after it keep their places.
      card->setRotation(angle);
    } else if (card != touchedCard_) {
      card->startMove(p + engine::Vec2(0, card->isRaised() ? raiseHeight_ : 0));
      card->addAction(engine::RotateTo::create(kTurnTime, angle), Card::kTagRotate);
    }
    card->setTargetX(p.x);
    p += d;
  }
}

void CardGroup::relayoutAllCard() {
  relayout(0);
  relayout(3);
  relayout(2);
  relayout(4);
}

void CardGroup::dropEffects() {
  for (Card* card : effectCards_) {
    // An action removed halfway leaves the card at whatever opacity and scale it had reached, so
    // both are put back by hand.
    card->getActionSet()->remove(Card::kTagPulse | Card::kTagScale | Card::kTagOpacity);
    card->setOpacity(255);
    card->setScale(scale_);
    card->setEffect(false);
  }
  effectCards_.clear();
}

// Highlights and any touch end first, because both refer to the hand as it was before the lists
// change. Only cards given to layer 0 start the timed deal; for other layers, and while needSet_
// holds, the result is 0.
float CardGroup::addCard(const std::vector<Card*>& cards) {
  if (cards.empty()) return 0;
  dropEffects();
  if (touchedCard_ != nullptr) onTouchCancelled(nullptr);

  bool noted[kLayers] = {};
  bool handGrew = false;  // a card reached the hand list (layer 3 lives there in large mode)
  for (Card* card : cards) {
    card->setRaised(false);
    int layer = card->getPos();
    if (layer < 0 || layer >= kLayers) layer = 0;
    noted[layer] = true;
    if (type_ == TYPE_SMALL) {
      if (!card->getFlip()) {
        card->setSpriteFrame(entry::ImageName::IMG_PK_BC);
        card->setScale(1.0f);
      } else {
        card->setScale(scale_);
      }
    } else {
      card->setScale(layer == 0 ? scale_ : scale2_);
      // Cards joining the large hand get no new tilt; elsewhere a normal card lies slightly askew,
      // and relayout adds this angle to the layout's own.
      if (canRandom_ && (layer != 0 || !largeMode_)) {
        card->setBaseAngle(static_cast<float>(Card::randomTilt()));
      }
    }
    card->setVisible(true);
    if (needSet_) {
      if (!card->getView()) card->setVisible(false);
    } else {
      // A card out of view stays visible for its 0.2 s glide and is hidden after it. The view flag
      // is read when the callback runs, so a card that has come into view meanwhile stays shown.
      card->addAction(engine::Sequence::create(engine::DelayTime::create(kPlainDealTime),
                                               engine::CallFunc::create([card] {
                                                 if (!card->getView()) card->setVisible(false);
                                               })),
                      Card::kTagHide);
    }
    std::vector<Card*>& list = getCard(layer);
    list.push_back(card);
    if (&list == &hand_ && layer != 0) handGrew = true;
  }
  for (int layer = 0; layer < kLayers; ++layer) {
    // In large mode relayout(3) does nothing, so layer 3 cards that went into the hand are laid
    // out through layer 0.
    if (noted[layer] || (layer == 0 && handGrew)) relayout(layer);
  }
  if (needSet_ || !noted[0]) return 0;

  // A deal that starts during another finds enabled_ already false; the or keeps the earlier true,
  // so touch still comes back at the end.
  touchBeforeDeal_ = touchBeforeDeal_ || enabled_;
  enabled_ = false;
  float wait = kPlainDealTime;
  float length = kPlainDealTime;
  bool reveal = false;
  if (swap_) {
    const float n = static_cast<float>(hand_.size());
    wait = kDealStagger * n;
    length = kDealStagger * n + kDealTail + kRevealStagger * n;
    for (size_t i = 0; i < hand_.size(); ++i) {
      Card* card = hand_[i];
      card->setSpriteFrame(entry::ImageName::IMG_BC);
      // The delay holds back the card's glide and actions too, so card i leaves 0.075 i s into the
      // deal: the thirteenth at 0.9 s. The pending show then makes it visible.
      card->setDelay(kDealStagger * static_cast<float>(i));
      card->setShowPending(true);
      card->setVisible(false);
    }
    swap_ = false;
    reveal = true;
  }
  stopAllActions();
  runAction(engine::Sequence::create(
      engine::DelayTime::create(wait), engine::CallFunc::create([this, reveal] {
        if (touchBeforeDeal_) enabled_ = true;
        if (!reveal) return;
        // The hand is read when the wait ends, so cards that left it during the deal are not
        // touched.
        for (size_t i = 0; i < hand_.size(); ++i) {
          Card* card = hand_[i];
          card->addAction(engine::Sequence::create(
                              engine::DelayTime::create(kRevealStagger * static_cast<float>(i)),
                              engine::CallFunc::create([card] {
                                if (CardConfig* config = card->getConfig())
                                  card->setSpriteFrame(config->name);
                              })),
                          Card::kTagFlip);
        }
      })));
  return length;
}

// Only the cards appended by this call are moved to the anchor; those already in out stay put.
// Starting there lets a later addCard glide them out to their slots. Without a card layer, out is
// unchanged.
void CardGroup::makeCard(const std::vector<CardInfo>& infos, std::vector<Card*>& out) {
  if (cardLayer_ == nullptr) return;
  const size_t first = out.size();
  cardLayer_->makeCard(infos, out);
  for (size_t i = first; i < out.size(); ++i) out[i]->setPosition(getPosition());
}

void CardGroup::clearPendingCard() {
  hand_.insert(hand_.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void CardGroup::reset() {
  if (touchedCard_ != nullptr) onTouchCancelled(nullptr);
  down_ = false;
  // Pending cards rejoin the hand first, so that they go back to the layer with the rest.
  clearPendingCard();
  // Before the cards go back: a pooled card may join another hand next, which this hand's
  // effect list must not reach.
  dropEffects();
  for (std::vector<Card*>* list : {&hand_, &lower_, &middle_, &played_}) {
    if (cardLayer_ != nullptr) {
      cardLayer_->removeCard(*list);
    } else {
      list->clear();
    }
  }
  canFireMultiCard_ = isOneOf(game(), {0, 2, 7});
  stopAllActions();
  setPosition(homePosition_);
  swap_ = false;
}

void CardGroup::flipCard(Card* card, float scale) {
  CardLayer* layer = cardLayer_ != nullptr ? cardLayer_ : CardLayer::getInstance();
  if (card == nullptr || layer == nullptr) return;
  if (scale < 0) scale = scale_;
  // An id equal to either key means the card already shows its face, so a repeated call does
  // nothing.
  if (card->getID() == card->getKey() || card->getID() == card->getKey2()) return;
  if (type_ == TYPE_SMALL) {
    layer->setImage(card, 0);
    card->setScale(scale);
  }
  // The id and flags change at once, ahead of the animation, so other code sees a face-up card
  // while it still turns.
  card->setID(card->getKey());
  card->setFlip(true);
  card->setView(true);
  card->addAction(engine::Sequence::create(
                      engine::ScaleTo::create(0.075f, scale * 0.85f),
                      Rotation3D::createY(0.15f, 90), engine::CallFunc::create([layer, card] {
                        // At 90 degrees the card is edge-on, so the image can change unseen.
                        // Jumping to -90 lets the second half turn on to 0 in the same direction,
                        // with the face not mirrored.
                        card->setRotationY(-90);
                        layer->setImage(card, card->getID());
                        // Setting the same type again centres the overlay on the new image and
                        // restarts its fade.
                        card->setType(card->getType());
                      }),
                      Rotation3D::createY(0.15f, 0), engine::ScaleTo::create(0.075f, scale)),
                  Card::kTagFlip);
}

// Puts a comma before each id but the first: {3, 12} gives 3,12 and an empty list gives an empty
// string.
std::string CardGroup::toString(const std::vector<int>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(ids[i]);
  }
  return text;
}

std::vector<int> CardGroup::toIntArray(std::string_view text) {
  std::vector<int> ids;
  for (std::string_view piece : splitCardText(text, ',')) {
    ids.push_back(entry::leadingInteger<int>(piece));
  }
  return ids;
}

void CardGroup::describeCards(std::string& out, const char* key, const std::vector<Card*>& cards) {
  if (cards.empty()) return;
  std::string ids;
  for (const Card* card : cards) {
    // Each card adds at least one character, a null one its question mark, so ids is empty only
    // before the first.
    if (!ids.empty()) ids += ',';
    ids += card ? std::to_string(card->getID()) : "?";
  }
  engine::appendDumpField(out, key, ids);
}

void CardGroup::describe(std::string& out) const {
  describeCards(out, "hand", hand_);
  describeCards(out, "lower", lower_);
  describeCards(out, "middle", middle_);
  describeCards(out, "played", played_);
}
