#pragma once

#include <optional>

#include "engine/base/retain_vector.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "table/pots/chip_ledger.h"

class BetPot;

// The chips of one table screen: the ledger and a sprite for each chip id, the sprites children
// of the screen. A child of the screen itself (named kName), so the chips and their free list
// go with the screen. Chips are made on first need and never destroyed while it lives.
class TablePots : public engine::Node {
 public:
  static constexpr const char* kName = "TablePots";
  static constexpr int kChipZ = 100;

  // The screen's pots, made and added on first need.
  static TablePots* of(engine::Node* screen);

  ChipLedger& ledger() { return ledger_; }
  // The sprite of the chip (a new money-icon sprite on the screen for a new id); null for an
  // id the ledger never made.
  engine::Sprite* chip(int id);
  BetPot* getCentre() const { return centre_; }
  void setCentre(BetPot* pot) { centre_ = pot; }
  const engine::RetainVector<engine::Sprite>& getChips() const { return chips_; }
  // The stake the money label shows; none before the first.
  const std::optional<long long>& getStake() const { return stake_; }
  void setStake(long long stake) { stake_ = stake; }

  const char* kindName() const override { return "TablePots"; }

 private:
  ChipLedger ledger_;
  engine::RetainVector<engine::Sprite> chips_;
  BetPot* centre_ = nullptr;  // a child of the screen
  std::optional<long long> stake_;
};
