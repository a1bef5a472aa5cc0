/*
 * Keeps the cards in the middle of the table, either as up to three overlapping piles or as a row
 * of community cards. A new play pushes each pile one list along, from lower_ to middle_ to
 * played_, and the pile that drops off goes back to the card layer. sideToggle_ flips with each
 * new pile and decides which way it leans. Text-driven calls create their cards through the card
 * layer and do nothing but a possible reset without one.
 */
#include "table/cards/center_card.h"

#include <algorithm>

#include "core/data/leading_integer.h"
#include "core/entry/scale.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/dump.h"
#include "table/cards/card.h"
#include "table/cards/card_layer.h"

namespace {

constexpr float kPileGap = 40;         // design units between piles
constexpr float kCommunityStep = 100;  // design units between community cards
constexpr float kCommunityStagger = 0.15f;

// The sideways start of a pile of n cards, in steps.
float pileShift(size_t n, int piles, bool lean) {
  float count = static_cast<float>(n);
  if (piles == 1) return -count * 0.5f;
  // Half the count centres the pile and a sixth shifts it sideways. Three cards start at -0.5 -
  // 1.5 = -2 steps when lean is true and at 0.5 - 1.5 = -1 when it is false; a lone pile starts at
  // -1.5.
  return (lean ? -count : count) / 6 - count * 0.5f;
}

void keysFromEntry(CardLayer* layer, Card* card, int id) {
  const CardConfig* config = layer->findConfig(id);
  card->setKey(config ? config->v : 0);
  card->setKey2(config ? config->v2 : 0);
}

}  // namespace

CenterCard* CenterCard::create() {
  return engine::createAutoreleased<CenterCard>();
}

void CenterCard::reset() {
  CardGroup::reset();
}

void CenterCard::addCard(std::vector<Card*>& cards, bool) {
  // A card named twice, or one of this centre's own, would end up in two places.
  std::vector<Card*> pile;
  for (Card* card : cards) {
    if (card && std::find(pile.begin(), pile.end(), card) == pile.end()) pile.push_back(card);
  }
  if (pile.empty()) return;
  // The new cards leave all lists before the shift; otherwise one still listed in played_ would be
  // handed back to the layer while it is being played.
  for (std::vector<Card*>* list : {&hand_, &lower_, &middle_, &played_}) {
    std::erase_if(*list, [&pile](Card* card) {
      return std::find(pile.begin(), pile.end(), card) != pile.end();
    });
  }
  if (cardLayer_) {
    cardLayer_->removeCard(played_);
  } else {
    played_.clear();
  }
  // The shift runs from oldest to newest, as each move overwrites its target; the other order
  // would lose the middle pile.
  played_ = std::move(middle_);
  middle_ = std::move(lower_);
  // Counts the older piles, 0 to 2, after the shift; it sets the vertical spread of every pile.
  int count = (middle_.empty() ? 0 : 1) + (played_.empty() ? 0 : 1);
  lower_ = std::move(pile);
  sideToggle_ = !sideToggle_;
  int piles = count + 1;

  float s = pileShift(lower_.size(), piles, sideToggle_);
  // With two older piles the lifts are -40 for the newest, 0 for the middle and +40 for the
  // oldest, in design units; with only a middle pile they are -20 and +20.
  engine::Vec2 lift(0, entry::scalef(kPileGap) * -static_cast<float>(count) * 0.5f);
  for (size_t i = 0; i < lower_.size(); ++i) {
    Card* card = lower_[i];
    card->setVisible(true);
    card->setBaseAngle(static_cast<float>(Card::randomTilt()));
    card->stand();
    card->addAction(engine::RotateTo::create(0.2f, card->getBaseAngle()), Card::kTagRotate);
    card->addAction(engine::Ease::sineOut(engine::ScaleTo::create(0.2f, scale2_)), Card::kTagScale);
    card->startMove(getPosition() + step_ * s + lift);
    card->setLocalZOrder(50 + static_cast<int>(i));
    s += 1;
  }
  // The toggle has flipped since the middle pile arrived, so its negation is that pile's own lean;
  // the oldest is two flips back and uses the current value. Each pile thus keeps its side as it
  // moves up.
  placeOlderPile(middle_, 1, count, !sideToggle_);
  placeOlderPile(played_, 2, count, sideToggle_);
}

void CenterCard::placeOlderPile(std::vector<Card*>& pile, int l, int count, bool lean) {
  float s = pileShift(pile.size(), count + 1, lean);
  engine::Vec2 lift(0, entry::scalef(kPileGap) * (static_cast<float>(l) - count * 0.5f));
  for (size_t i = 0; i < pile.size(); ++i) {
    // Thirteen orders are set aside per pile: the middle one runs from -13 to -1 and the oldest
    // from -26 to -14, so piles of up to 13 cards do not interleave and stay below the newest,
    // which starts at 50.
    pile[i]->setLocalZOrder(static_cast<int>(i) - 13 * l);
    pile[i]->startMove(getPosition() + lift + step_ * s);
    s += 1;
  }
}

void CenterCard::addCard(const std::string& cards) {
  if (cards.empty() || !cardLayer_) return;
  std::vector<CardInfo> infos = parseCard(cards);
  // Slots run from -2 to 2 around the centre for five cards. With three already lying there b is
  // 1, so the next card lands one step right of the centre.
  float b = static_cast<float>(hand_.size()) - 2;
  float width = engine::Director::getInstance().getVisibleSize().width;
  engine::Vec2 entryPoint =
      getPosition() + engine::Vec2(width * 0.5f + entry::scalef(kCommunityStep), 0);
  for (size_t i = 0; i < infos.size(); ++i) {
    Card* card = cardLayer_->createCard(infos[i].id);
    // The index still advances past an id that yields no card, so its slot stays empty within this
    // batch.
    if (!card) continue;
    hand_.push_back(card);
    card->setScale(0.85f);
    keysFromEntry(cardLayer_, card, infos[i].id);
    float index = static_cast<float>(i);
    engine::Vec2 destination =
        getPosition() + engine::Vec2(entry::scalef(kCommunityStep) * (b + index), 0);
    card->setPosition(entryPoint + engine::Vec2(entry::scalef(50) * index, 0));
    card->stand();
    // Each callback holds its own copy of the queue, so replacing soundQueue_ later does not
    // affect cards already on their way.
    auto queue = soundQueue_;
    card->addAction(engine::Sequence::create(engine::DelayTime::create(kCommunityStagger * index),
                                             engine::CallFunc::create([card, destination, queue] {
                                               card->startMove(destination);
                                               if (queue) queue("deal_card");
                                             })),
                    Card::kTagHide);
  }
}

void CenterCard::setCard(const std::string& ids) {
  // Runs before the empty check, so an empty id list clears the centre.
  reset();
  if (ids.empty() || !cardLayer_) return;
  std::vector<int> list = toIntArray(ids);
  if (list.size() > CardInfo::kMaxCards) {
    trace::emit("cards", "centre cards cut to " + std::to_string(CardInfo::kMaxCards) + " of " +
                             std::to_string(list.size()));
    list.resize(CardInfo::kMaxCards);
  }
  if (type_ == TYPE_SMALL) {
    for (size_t i = 0; i < list.size(); ++i) {
      Card* card = cardLayer_->createCard(list[i]);
      keysFromEntry(cardLayer_, card, list[i]);
      hand_.push_back(card);
      card->setScale(0.85f);
      card->setPosition(
          getPosition() +
          engine::Vec2(entry::scalef(kCommunityStep) * (static_cast<float>(i) - 2), 0));
    }
    return;
  }
  for (int id : list) {
    Card* card = cardLayer_->createCard(id);
    keysFromEntry(cardLayer_, card, id);
    lower_.push_back(card);
  }
  // Flipped here as in addCard, so that the next play, which flips it again, moves this pile up
  // with the lean it has now.
  sideToggle_ = !sideToggle_;
  size_t n = lower_.size();
  // This pile leans even though it stands alone: six cards start at -1 - 3 = -4 steps or at 1 - 3
  // = -2.
  float s = (sideToggle_ ? -static_cast<float>(n) : static_cast<float>(n)) / 6 -
            static_cast<float>(n) * 0.5f;
  for (size_t i = 0; i < n; ++i) {
    Card* card = lower_[i];
    card->setLocalZOrder(static_cast<int>(i));
    card->setPosition(getPosition() + step_ * s);
    card->setScale(0.7f);
    card->setRotation(static_cast<float>(Card::randomTilt()));
    s += 1;
  }
}

void CenterCard::describe(std::string& out) const {
  describeCards(out, "community", hand_);
  describeCards(out, "newest", lower_);
  describeCards(out, "previous", middle_);
  describeCards(out, "oldest", played_);
}
