/*
 * Applies the server's card texts and ids to a hand. In sendCard and downallPhom, moveCard takes
 * cards out of the layer lists and leaves the entries it could not serve; those are then made, the
 * whole set is put in text order and addCard receives it. showRemainCard gathers with findCard
 * instead and finishes by sorting the hand by the text it stored. A held touch is ended before
 * cards change place, since it points at a card of the hand.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/data/leading_integer.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"

// The operations the server's card lists drive on a hand. Cards already on the table are
// re-used wherever they can be, so a card keeps its sprite when it moves between hands and
// layers; the rest are made on the card layer.

namespace {

// Either key identifies a card, so a card with two keys answers to both numbers. A card with a key
// of 0 also answers to id 0.
bool matches(const Card* card, int id) {
  return card->getKey() == id || card->getKey2() == id;
}

bool holds(const std::vector<int>& keys, int key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Puts the gathered cards in the order of the text they were parsed from: each re-use step
// gathers in its own order, so a card taken from another hand would otherwise lead the set.
// Cards of no parsed id keep their order after the others.
void orderAsParsed(std::vector<Card*>& out, const std::vector<CardInfo>& parsed) {
  // Marks a parsed entry once a card has claimed it, so two cards of the same id get different
  // ranks. With parsed ids 5, 9, 5 and gathered cards 9, 5, 5 the ranks are 1, 0, 2, which sorts
  // to 5, 9, 5.
  std::vector<bool> used(parsed.size(), false);
  std::vector<std::pair<size_t, Card*>> ranked;
  for (Card* card : out) {
    size_t rank = parsed.size();
    for (size_t i = 0; i < parsed.size(); ++i) {
      if (!used[i] && matches(card, parsed[i].id)) {
        used[i] = true;
        rank = i;
        break;
      }
    }
    ranked.emplace_back(rank, card);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < out.size(); ++i) out[i] = ranked[i].second;
}

}  // namespace

// Takes cards for infos out of one layer of this hand. On return infos holds just the entries
// nothing was found for, so calls can be chained layer after layer and the remainder passed to
// makeCard.
void CardGroup::moveCard(std::vector<CardInfo>& infos, std::vector<Card*>& out, int layer) {
  // The touched card may be among those taken; a touch never outlives its card's place.
  cancelTouch();
  clearPendingCard();
  std::vector<Card*>& list = getCard(layer);
  // Every exact match first, so that a card without a face taking some id never leaves a
  // second card showing that face, nor takes a card another parsed id names; then, for the
  // rest, the first card that shows no face. The parsed cards are served from the last.
  std::vector<Card*> chosen(infos.size(), nullptr);
  // With ids 5 and 9 and a list of one face-down card with keys 0 followed by card 9, the first
  // pass gives 9 its own card and the second gives 5 the face-down one.
  for (bool exact : {true, false}) {
    for (size_t i = infos.size(); i-- > 0;) {
      if (chosen[i]) continue;
      int id = infos[i].id;
      auto found = std::find_if(list.begin(), list.end(), [exact, id](const Card* card) {
        return exact ? matches(card, id) : !card->getView() || !card->getFlip();
      });
      if (found == list.end()) continue;
      chosen[i] = *found;
      // Taken out at once, so a later entry with the same id has to find another card.
      list.erase(found);
    }
  }
  std::vector<Card*> taken;
  std::vector<CardInfo> unmatched;
  for (size_t i = 0; i < infos.size(); ++i) {
    Card* card = chosen[i];
    if (!card) {
      unmatched.push_back(infos[i]);
      continue;
    }
    // A highlight stays with its hand: the card leaves it plain.
    if (effectCards_.erase(card)) {
      card->setEffect(false);
      card->setOpacity(255);
    }
    mergeInfo(cardLayer_, card, infos[i]);
    card->setOld(true);
    taken.push_back(card);
  }
  out.insert(out.begin(), taken.begin(), taken.end());
  infos.swap(unmatched);
}

// The set is filled from this group's layers 4 and 3, then from layer 0 of the sending seat, and
// that seat makes whatever is still missing.
void CardGroup::sendCard(CardGroup* from, const std::string& cards, const std::string& sentId) {
  if (!from) {
    trace::emit("cards", "send without a sending seat ignored: " + cards);
    return;
  }
  clearAllEffect();
  cancelTouch();
  resetAllCard(true);
  std::vector<CardInfo> infos = parseCard(cards);
  int sent = entry::leadingInteger<int>(sentId);
  // The first entry with the sent id gets overlay type 2; when there is none, the types stay as
  // parsed.
  auto sentInfo = std::find_if(infos.begin(), infos.end(),
                               [sent](const CardInfo& info) { return info.id == sent; });
  if (sentInfo != infos.end()) sentInfo->type = 2;
  // moveCard strips infos down to what it could not serve, so the full list is copied first for
  // orderAsParsed.
  const std::vector<CardInfo> parsed = infos;
  std::vector<Card*> out;
  moveCard(infos, out, 4);
  moveCard(infos, out, 3);
  from->moveCard(infos, out, 0);
  from->makeCard(infos, out);
  orderAsParsed(out, parsed);
  addCard(out);
  from->relayoutAllCard();
}

// Unlike sendCard, this draws on the group's own cards alone. Layer 0 comes last, so a hand card
// is spent only on an entry that layers 3 and 4 could not serve.
void CardGroup::downallPhom(const std::string& cards) {
  clearAllEffect();
  cancelTouch();
  resetAllCard(true);
  canFireMultiCard_ = false;
  std::vector<CardInfo> infos = parseCard(cards);
  const std::vector<CardInfo> parsed = infos;
  std::vector<Card*> out;
  moveCard(infos, out, 3);
  moveCard(infos, out, 4);
  moveCard(infos, out, 0);
  makeCard(infos, out);
  orderAsParsed(out, parsed);
  addCard(out);
  relayout(0);
}

// Moves one played card of another seat to this group. When the card is not found both seats keep
// their cards, but highlights and a held touch are already cleared by then.
void CardGroup::eatCard(const std::string& id, CardGroup* from) {
  if (!from) {
    trace::emit("cards", "eat without a seat to eat from ignored: " + id);
    return;
  }
  clearAllEffect();
  int wanted = entry::leadingInteger<int>(id);
  std::vector<Card*>& played = from->getCard(2);
  // Searched from the back, so of two equal cards the later one in the list is taken.
  auto found = std::find_if(played.rbegin(), played.rend(),
                            [wanted](const Card* card) { return matches(card, wanted); });
  if (found == played.rend()) {
    trace::emit("cards", "eat of a card the seat has not played ignored: " + id);
    return;
  }
  Card* card = *found;
  // A reverse iterator's base is one place past its element, so it is advanced before converting.
  // With three cards and a match on the last, found.base() is the end, while next(found).base() is
  // index 2, the card itself.
  played.erase(std::next(found).base());
  from->relayout(2);
  card->setPos(0);
  card->setType(1);
  // The card is in its list before the relayout, so the layout counts it. Its scale follows the
  // list: scale_ for layer 0, scale2_ for layer 3.
  if (largeMode_) {
    hand_.push_back(card);
    card->setBaseAngle(0);
    relayout(0);
    card->setScale(scale_);
  } else {
    lower_.push_back(card);
    relayout(3);
    card->setScale(scale2_);
  }
  // Read after the relayout, so the order put back 0.2 seconds later is the one that holds in the
  // new place; until then the card is at 50.
  int z = card->getLocalZOrder();
  card->setLocalZOrder(50);
  card->addAction(
      engine::Sequence::create(engine::DelayTime::create(0.2f),
                               engine::CallFunc::create([card, z] { card->setLocalZOrder(z); })),
      Card::kTagFlip);
}

// Takes one card for info out of the lists and appends it to out. Every list is searched for the
// identity before a hidden card is used, so a hidden card in the first list never wins over a
// match in the last. False means that nothing was taken.
bool CardGroup::findCard(const CardInfo& info, const std::vector<std::vector<Card*>*>& lists,
                         std::vector<Card*>& out) {
  for (std::vector<Card*>* list : lists) {
    for (size_t i = list->size(); i-- > 0;) {
      Card* card = (*list)[i];
      if (!matches(card, info.id)) continue;
      flipCard(card, -1);
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      out.push_back(card);
      return true;
    }
  }
  // No card has the identity, so one that is not in view takes on the id, flags and keys of info.
  for (std::vector<Card*>* list : lists) {
    for (size_t i = list->size(); i-- > 0;) {
      Card* card = (*list)[i];
      if (card->getView()) continue;
      if (cardLayer_) cardLayer_->setImage(card, info.id);
      mergeInfo(cardLayer_, card, info);
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      out.push_back(card);
      return true;
    }
  }
  return false;
}

void CardGroup::showRemainCard(const std::string& cards) {
  cancelTouch();
  // Comes before the sorting below, because sortCard reads the order back through getSort.
  setSort(cards);
  std::vector<CardInfo> infos = parseCard(cards);
  std::vector<Card*> out;
  const std::vector<std::vector<Card*>*> lists = {&hand_, &lower_, &middle_, &played_};
  std::vector<CardInfo> missing;
  for (const CardInfo& info : infos) {
    if (!findCard(info, lists, out)) missing.push_back(info);
  }
  infos.swap(missing);
  // Backs still in the hand (keys 0) take the remaining identities in order and turn up.
  size_t next = 0;
  for (Card* card : hand_) {
    if (next == infos.size()) break;
    if (card->getKey() != 0 && card->getKey2() != 0) continue;
    const CardConfig* config = cardLayer_ ? cardLayer_->findConfig(infos[next].id) : nullptr;
    card->setKey(config ? config->v : 0);
    card->setKey2(config ? config->v2 : 0);
    flipCard(card, scale_);
    ++next;
  }
  // The first entries went to backs. With three entries left over and two backs, the backs become
  // the first two and one card is made for the third.
  infos.erase(infos.begin(), infos.begin() + static_cast<std::ptrdiff_t>(next));
  if (cardLayer_) {
    for (const CardInfo& info : infos) {
      Card* card = cardLayer_->createCard(info.id);
      if (!card) continue;
      mergeInfo(cardLayer_, card, info);
      out.push_back(card);
      // createCard puts a card at the layer's centre; this makes it start from the hand instead.
      card->setPosition(getPosition());
    }
  }
  addCard(out);
  sortCard();
  for (int layer : {0, 3, 2, 4}) relayout(layer);
}

// Rebuilds the hand from the first piece of the stored text that begins with 0. Cards the text
// does not name follow in their old order, so none is lost; without such a piece the hand is left
// as it is.
void CardGroup::sortCard() {
  std::vector<std::string_view> pieces = splitCardText(getSort(), '-');
  auto piece = std::find_if(pieces.begin(), pieces.end(),
                            [](std::string_view p) { return !p.empty() && p[0] == '0'; });
  if (piece == pieces.end()) return;
  std::vector<Card*> rest = hand_;
  hand_.clear();
  // substr throws when it starts beyond the end, so lengths are checked before a prefix is cut: 3
  // characters for a piece, 2 for a group, 6 for a token.
  if (piece->size() >= 3) {
    for (std::string_view group : splitCardText(piece->substr(3), '#')) {
      if (group.size() < 2) continue;
      for (std::string_view token : splitCardText(group.substr(2), ',')) {
        if (token.size() < 6) continue;
        // The last six characters are not part of the id: "12x1x1x0" has eight, so the id is read
        // from "12".
        int id = entry::leadingInteger<int>(token.substr(0, token.size() - 6));
        auto found = std::find_if(rest.rbegin(), rest.rend(),
                                  [id](const Card* card) { return matches(card, id); });
        if (found == rest.rend()) continue;
        hand_.push_back(*found);
        // Removed from rest, so a repeated id takes a second card and the tail added below holds
        // no card twice.
        rest.erase(std::next(found).base());
      }
    }
  }
  hand_.insert(hand_.end(), rest.begin(), rest.end());
  // Must precede resetAllCard, which skips the touched card and would leave it raised.
  cancelTouch();
  resetAllCard(true);
}

// Raises the cards whose first key is suggested, after lowering the hand so that earlier picks do
// not mix in. With no ids nothing changes and lastSuggestion_ keeps its text.
void CardGroup::showSuggest(const std::string& ids) {
  std::vector<int> keys = toIntArray(ids);
  if (keys.empty()) return;
  canFireMultiCard_ = true;
  cancelTouch();
  resetAllCard(true);
  // The order matters for the stored text alone; holds finds a key in any order.
  insertionSort(keys, 0, static_cast<int>(keys.size()));
  for (Card* card : hand_) {
    if (holds(keys, card->getKey())) upCard(card, true);
  }
  lastSuggestion_ = toString(keys);
}

void CardGroup::showBlindCard(const std::string& ids) {
  if (ids.empty()) return;
  clearAllEffect();
  cancelTouch();
  relayout(0);
  std::vector<int> keys = toIntArray(ids);
  for (Card* card : hand_) {
    if (!holds(keys, card->getKey())) continue;
    addEffectCard(card);
    card->setEffect(true);
  }
}

// Makes a card pulse until its action is stopped. grow and shrink only start actions and take no
// time themselves, so the two waits set a cycle of 1.5 seconds: growing starts at 0.75, shrinking
// at 1.5, growing again at 2.25. The scale is captured by value, so a running pulse keeps the old
// one if scale_ changes; at 0.5 it swings between 0.5 and 0.6.
void CardGroup::addEffectCard(Card* card) {
  if (!card) return;
  if (!effectCards_.contains(card)) effectCards_.push_back(card);
  float scale = scale_;
  auto grow = engine::CallFunc::create([card, scale] {
    card->addAction(engine::Ease::sineOut(engine::ScaleTo::create(0.75f, scale * 1.2f)),
                    Card::kTagScale);
    card->addAction(engine::FadeTo::create(1.0f, 180), Card::kTagOpacity);
  });
  auto shrink = engine::CallFunc::create([card, scale] {
    card->addAction(engine::Ease::sineOut(engine::ScaleTo::create(0.75f, scale)), Card::kTagScale);
    card->addAction(engine::FadeTo::create(0.75f, 255), Card::kTagOpacity);
  });
  card->addAction(
      engine::RepeatForever::create(engine::Sequence::create(
          engine::DelayTime::create(0.75f), grow, engine::DelayTime::create(0.75f), shrink)),
      Card::kTagPulse);
}

// The hand is laid out again only if a touch was held. onTouchCancelled does not use its argument,
// so null will do.
void CardGroup::clearAllEffect() {
  dropEffects();
  if (touchedCard_) onTouchCancelled(nullptr);
}
