/*
 * Makes, recycles and steps the card sprites of a table. createCard loads the current game's card
 * table when needed, then takes a card from the pool or adds a new child; removeCard sends it
 * back. changes_ counts each change of the active list, which lets update notice that a card's
 * step altered the list it is walking.
 */
#include "table/cards/card_layer.h"

#include <algorithm>
#include <string>

#include "core/manager/game_manager.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/platform/file_utils.h"
#include "table/cards/card.h"

namespace {

CardLayer* instance = nullptr;

}  // namespace

CardLayer* CardLayer::create() {
  return engine::createAutoreleased<CardLayer>();
}

CardLayer::CardLayer() {
  instance = this;
}

CardLayer::~CardLayer() {
  // A newer layer may have taken over already; its pointer must survive the end of the older one.
  if (instance == this) instance = nullptr;
}

CardLayer* CardLayer::getInstance() {
  return instance;
}

void CardLayer::loadData() {
  const int gameId = GameManager::getInstance()->getGameId();
  if (!table_.empty() && loadedGameId_ == gameId) return;
  load(gameId);
}

void CardLayer::load(int gameId) {
  loadedGameId_ = gameId;
  table_.clear();
  // Makes update skip its next call, so the time spent loading is not played as movement.
  skipNextStep_ = true;
  const std::string name = std::to_string(gameId) + ".io";
  auto file = engine::FileUtils::getInstance().getStringFromFile(name);
  auto xml = file ? CardTable::decipher(*file) : std::nullopt;
  if (!xml) {
    trace::emit("cards", "no card table " + name + ": backs only");
  } else if (!table_.parse(*xml)) {
    trace::emit("cards", "card table " + name + " is not well-formed: backs only");
  }
  loadPlist(kSheet);
  // Also after a failure, so cards show backs (keys 0) and the file is not read again per card.
  table_.addBuiltIns();
}

Card* CardLayer::createCard(int id) {
  loadData();
  Card* card = nullptr;
  if (!pool_.empty()) {
    card = pool_.back();
    active_.push_back(card);
    pool_.eraseAt(pool_.size() - 1);
    card->reset();
    // A card re-used within 0.1 seconds of being given back may still be fading; without this the
    // sequence from removeCard would hide it again.
    card->stopAllActions();
    card->setVisible(true);
  } else {
    card = Card::create();
    addChild(card);
    active_.push_back(card);
  }
  ++changes_;
  card->stepPass = stepPass_;  // not stepped by a pass under way
  setImage(card, id);
  if (id == CardTable::kPokerBackId) card->setID(0);
  card->setPosition(center_);
  return card;
}

void CardLayer::setImage(Card* card, int id) {
  if (card == nullptr) return;
  CardConfig* entry = table_.find(id);
  // An unknown id falls back to the back's picture and config, yet the card still reports the id
  // asked for.
  CardConfig* shown = entry != nullptr ? entry : table_.find(CardTable::kBackId);
  if (shown != nullptr) card->setSpriteFrame(shown->name);
  card->setConfig(shown);
  card->setID(id);
  if (id != 0) {
    card->setKey(entry != nullptr ? entry->v : 0);
    card->setKey2(entry != nullptr ? entry->v2 : 0);
  }
}

void CardLayer::removeCard(Card* card) {
  // A second entry in the pool would let createCard hand out the same card twice.
  if (card == nullptr || pool_.contains(card)) return;
  pool_.push_back(card);
  if (active_.erase(card)) ++changes_;
  // Stops the old actions before the fade starts; the other way round the fade would be at risk of
  // being stopped as well.
  card->stand();
  card->runAction(engine::Sequence::create(engine::FadeOut::create(0.1f), engine::Hide::create()));
}

void CardLayer::removeCard(std::vector<Card*>& cards) {
  std::vector<Card*> taken;
  // The caller's list is empty before the first card goes back, and the loop walks a private copy.
  taken.swap(cards);
  for (Card* card : taken) removeCard(card);
}

void CardLayer::makeCard(const std::vector<CardInfo>& infos, std::vector<Card*>& out) {
  for (const CardInfo& info : infos) {
    Card* card = createCard(info.id);
    mergeInfo(this, card, info);
    out.push_back(card);
    card->setPosition(center_);
  }
}

void CardLayer::update(float dt) {
  if (skipNextStep_) {
    skipNextStep_ = false;
    return;
  }
  // A frame of 0.05 seconds steps the cards by 0.02, and a negative one by 0.
  const float step = dt > 0 ? std::min(dt, kMaxStep) : 0;
  const uint64_t pass = ++stepPass_;
  bool changed = true;
  while (changed) {
    changed = false;
    // After a change the scan restarts, since indices may have shifted. If B in A, B, C gives A
    // back, C moves to index 1 and going on at 2 would miss it; the pass mark keeps B from being
    // stepped twice.
    for (size_t i = 0; i < active_.size(); ++i) {
      Card* card = active_[i];
      if (card->stepPass == pass) continue;
      card->stepPass = pass;
      if (!card->isActive()) continue;
      const uint64_t before = changes_;
      // Keeps the card alive through its own update, even if that step lets go of it.
      engine::Ref<Card> hold(card);
      card->update(step);
      if (changes_ != before) {  // a card was made or given back: scan anew
        changed = true;
        break;
      }
    }
  }
}
