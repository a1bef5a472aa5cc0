#pragma once

#include <cstddef>
#include <vector>

// Where every chip of one table is: stacked on a pot (bottom first), in a fading flight that
// ends on the free list, or free. Chips are ids 0 .. made()-1; none is ever lost or destroyed
// while the table lives: made() == onPots() + inFlight() + free().
//
// The operations only decide; each returns the flights the pot view animates. A flight either
// ends on a stacked place of a pot (slot >= 0, no fade) or at a point outside the stacks
// (slot -1): the collect point of a pot or a seat; a fading flight calls land() on arrival.
class ChipLedger {
 public:
  static constexpr int kKeep = 6;      // chips a pot keeps stacked; more go free at once
  static constexpr int kNewChips = 5;  // chips added by a bet or sent out of a short pot
  static constexpr float kStepDelay = 0.08f;

  struct Flight {
    int chip = -1;
    float delay = 0;
    bool fade = false;
    int order = 0;       // z-order above the chips' base
    int slot = -1;       // stacked place on the pot, -1 for a point outside the stacks
    bool fresh = false;  // just taken from the free list
    int start = -1;      // a fresh chip sent out starts on this stacked place of the pot
  };

  // A new empty pot; its id.
  int addPot();
  size_t potCount() const { return pots_.size(); }
  const std::vector<int>& chips(int pot) const;
  long long amount(int pot) const;
  void setAmount(int pot, long long amount);

  // Every chip of the pot free again, amount 0.
  void reset(int pot);
  // While the pot holds more than kKeep chips the bottom one goes free.
  void removeMoreChip(int pot);
  // A bet shown on the pot: amount <= 0 resets it. Otherwise, when the chips come from a seat
  // or the pot has none, its stack is trimmed and 5 new chips fly to the next stacked places.
  std::vector<Flight> setBet(int pot, long long amount, bool fromSeat);
  // The pot's chips leave it as one list, in flight, the pot emptied (amount 0); empty when the
  // pot had none.
  std::vector<int> moveChip(int pot);
  // Chips of other pots (from moveChip) collected into this pot, which then shows amount; at
  // most kKeep of them stay (none for an amount <= 0), the rest fade out or go free at once.
  std::vector<Flight> collect(int pot, long long amount,
                              const std::vector<std::vector<int>>& lists);
  // The pot pays out `delta` (its amount + delta is shown); chips fly to a point outside.
  std::vector<Flight> sendMoneyTo(int pot, long long delta);
  // A fading flight arrived (or a chip was handed over and not used): the chip is free.
  void land(int chip);
  // The chips that went free since the last call (the view hides them).
  std::vector<int> takeFreed();

  int made() const { return made_; }
  size_t free() const { return free_.size(); }
  size_t inFlight() const { return flying_.size(); }
  size_t onPots() const;
  bool isFree(int chip) const;

 private:
  struct Pot {
    std::vector<int> chips;
    long long amount = 0;
  };
  bool validPot(int pot) const { return pot >= 0 && static_cast<size_t>(pot) < pots_.size(); }
  int newChip();
  void release(int chip);
  void launch(int chip);

  std::vector<Pot> pots_;
  std::vector<int> free_;
  std::vector<int> flying_;
  std::vector<int> freed_;
  int made_ = 0;
};
