#pragma once

#include <vector>

#include "engine/base/weak_ref.h"
#include "engine/math/geometry.h"
#include "engine/scene/node.h"
#include "table/pots/chip_ledger.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class TablePots;

// A pile of chips with an amount plate, next to a seat or in the centre. The pot itself is the
// plate, its label and its chip icon; its chips are children of the table screen, kept and
// reused by the screen's TablePots (where the ledger decides what moves). Main thread only.
class BetPot : public engine::Node {
 public:
  static constexpr float kChipX = 47;
  static constexpr float kChipStep = 2;
  static constexpr float kFlightSeconds = 0.5f;

  static BetPot* create(TablePots* table, bool left);
  using engine::Node::init;
  bool init(TablePots* table, bool left);

  // Shown while amount > 0, the label showing it.
  void updateLabel(long long amount);
  void reset();
  void removeMoreChip();
  // The pot shows amount; chips fly in from `from` (a seat) or appear when from is null.
  void setBet(long long amount, engine::Node* from);
  // Chips of other pots (moveChip) collected here; the pot then shows amount.
  void setBet(long long amount, const std::vector<std::vector<int>>& lists);
  // When the pot has chips: they are appended to lists as one list, the pot emptied; true.
  bool moveChip(std::vector<std::vector<int>>& lists);
  // The pot pays `amount` (added to its own, usually negative) in chips flying to target.
  void sendMoneyTo(const engine::Vec2& target, long long amount);
  void flyChip(int chip, const engine::Vec2& target, float delay, bool fade, float duration,
               int order);

  long long getAmount() const;
  int getPotId() const { return potId_; }
  bool isLeft() const { return left_; }
  // Where the chip on that stacked place stands (in the table's space).
  engine::Vec2 stackPosition(int slot) const;
  engine::Label* getLabel() const { return label_; }

  const char* kindName() const override { return "BetPot"; }

 private:
  // Runs the ledger's flights: a stacked place or `target`; fresh chips start at `from`, or
  // on their start place, or (no from, no start) stand on their place at once.
  void play(const std::vector<ChipLedger::Flight>& flights, const engine::Vec2& target,
            const engine::Vec2* from);
  void hideFreed();

  engine::WeakRef<TablePots> table_;
  int potId_ = -1;
  bool left_ = false;
  engine::Label* label_ = nullptr;
};
