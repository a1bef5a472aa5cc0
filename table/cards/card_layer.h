#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/retain_vector.h"
#include "engine/math/geometry.h"
#include "engine/scene/node.h"
#include "table/cards/card_info.h"
#include "table/cards/card_table.h"
#include "ui/resource/resource_helper.h"

class Card;

// The card pool of a table: holds the current game's card table, makes and recycles the card
// sprites, and steps every card in play once a frame. Cards are never destroyed during play: a
// card given back waits hidden in the pool (a child of the layer) for the next createCard.
//
// The card table is read once per game: loadData reads "%d.io" of the current game id
// (GameManager::getGameId) when it differs from the one loaded, and a table that cannot be read
// still gets the back entries (keys 0) and is not read again until the game changes. The frame
// after a reload steps no card.
class CardLayer : public engine::Node, public ResourceHelper {
 public:
  static constexpr float kMaxStep = 0.02f;
  static constexpr const char* kSheet = "cards.plist";

  static CardLayer* create();
  CardLayer();
  ~CardLayer() override;

  // The layer made last, while it lives (not owned).
  static CardLayer* getInstance();

  virtual engine::Vec2 getCenter() const { return center_; }
  virtual void setCenter(const engine::Vec2& center) { center_ = center; }

  void loadData();
  // A live card showing entry id, placed at the centre. Id 1000 shows the poker back but the
  // card reports id 0.
  Card* createCard(int id);
  // Shows entry id (the back when the table lacks it) and sets the card's config and id; a
  // non-zero id also sets its keys (0 when the table lacks the entry). Id 0 keeps the keys.
  void setImage(Card* card, int id);
  // Gives a card back: into the pool, out of the active cards, stopped, faded out and hidden.
  // A card already in the pool is left alone.
  void removeCard(Card* card);
  // Gives back every card in order, then empties the list.
  void removeCard(std::vector<Card*>& cards);
  // For each parsed card: createCard, mergeInfo, append to out, place at the centre.
  void makeCard(const std::vector<CardInfo>& infos, std::vector<Card*>& out);

  // Steps every active card with min(dt, kMaxStep), in creation order; a card given back or
  // made during the pass is not stepped (again) in it.
  void update(float dt) override;

  // The entry of id in the loaded table, or null.
  CardConfig* findConfig(int id) const { return table_.find(id); }
  const CardTable& table() const { return table_; }
  int getLoadedGameId() const { return loadedGameId_; }
  const std::vector<Card*>& getActiveCards() const { return active_.raw(); }
  const std::vector<Card*>& getPool() const { return pool_.raw(); }

  const char* kindName() const override { return "CardLayer"; }

 private:
  void load(int gameId);

  engine::RetainVector<Card> active_;
  engine::RetainVector<Card> pool_;
  CardTable table_;
  int loadedGameId_ = -1;
  bool skipNextStep_ = false;
  engine::Vec2 center_;
  uint64_t stepPass_ = 0;
  uint64_t changes_ = 0;  // bumped whenever the active list changes
};
