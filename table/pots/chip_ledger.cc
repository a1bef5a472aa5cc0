/*
 * Keeps chips as ids that pass between pot stacks, flying_ and free_, and returns flights
 * describing how each move should look. A chip leaves its stack through release, straight to
 * free_, or through launch, into flying_ until land or collect takes it out. moveChip on the
 * giving pots must come before collect on the receiving one, because collect skips ids that are
 * not in flight. release also records ids in freed_, which takeFreed drains.
 */
#include "table/pots/chip_ledger.h"

#include <algorithm>

namespace {

// chips() returns a reference, so the empty list for an unknown pot has to outlive the call.
const std::vector<int> kNoChips;

bool take(std::vector<int>& list, int chip) {
  auto found = std::find(list.begin(), list.end(), chip);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

}  // namespace

int ChipLedger::addPot() {
  pots_.emplace_back();
  return static_cast<int>(pots_.size()) - 1;
}

const std::vector<int>& ChipLedger::chips(int pot) const {
  return validPot(pot) ? pots_[pot].chips : kNoChips;
}

long long ChipLedger::amount(int pot) const {
  return validPot(pot) ? pots_[pot].amount : 0;
}

void ChipLedger::setAmount(int pot, long long amount) {
  if (validPot(pot)) pots_[pot].amount = amount;
}

size_t ChipLedger::onPots() const {
  size_t count = 0;
  for (const Pot& pot : pots_) count += pot.chips.size();
  return count;
}

bool ChipLedger::isFree(int chip) const {
  return std::find(free_.begin(), free_.end(), chip) != free_.end();
}

// Reuses the id freed last and makes a new one only when free_ is empty. An id freed and reused
// between two takeFreed calls is still in freed_, so that list alone does not prove a chip free.
int ChipLedger::newChip() {
  if (free_.empty()) return made_++;
  const int chip = free_.back();
  free_.pop_back();
  return chip;
}

// The caller takes the chip off its stack or flying_ first, as release does not look there. Ids
// already free are ignored, so free_ holds no duplicates.
void ChipLedger::release(int chip) {
  if (chip < 0 || chip >= made_ || isFree(chip)) return;
  free_.push_back(chip);
  freed_.push_back(chip);
}

void ChipLedger::launch(int chip) {
  flying_.push_back(chip);
}

// Acts only on a chip still in flight, so a late arrival for one that collect has restacked
// changes nothing.
void ChipLedger::land(int chip) {
  if (take(flying_, chip)) release(chip);
}

std::vector<int> ChipLedger::takeFreed() {
  std::vector<int> freed;
  freed.swap(freed_);
  return freed;
}

void ChipLedger::reset(int pot) {
  if (!validPot(pot)) return;
  std::vector<int> chips;
  chips.swap(pots_[pot].chips);
  for (int chip : chips) release(chip);
  pots_[pot].amount = 0;
}

void ChipLedger::removeMoreChip(int pot) {
  if (!validPot(pot)) return;
  std::vector<int>& chips = pots_[pot].chips;
  // With 11 chips the bottom five go free and places 5 to 10 become 0 to 5; no flight is made for
  // that shift.
  while (chips.size() > static_cast<size_t>(kKeep)) {
    const int bottom = chips.front();
    chips.erase(chips.begin());
    release(bottom);
  }
}

std::vector<ChipLedger::Flight> ChipLedger::setBet(int pot, long long amount, bool fromSeat) {
  std::vector<Flight> flights;
  if (!validPot(pot)) return flights;
  if (amount <= 0) {
    reset(pot);
    return flights;
  }
  pots_[pot].amount = amount;
  // Without a seat as the source, a pot that already has chips changes only its amount.
  if (!fromSeat && !pots_[pot].chips.empty()) return flights;
  removeMoreChip(pot);
  std::vector<int>& chips = pots_[pot].chips;
  // With six chips kept, the new ones take places 6 to 10 with delays from 0 to 0.32 s. The stack
  // then stays at 11 until the next trim.
  const int first = static_cast<int>(chips.size());
  for (int i = 0; i < kNewChips; ++i) {
    const int chip = newChip();
    const int slot = static_cast<int>(chips.size());
    chips.push_back(chip);
    flights.push_back({chip, (slot - first) * kStepDelay, false, slot, slot, true, -1});
  }
  return flights;
}

std::vector<int> ChipLedger::moveChip(int pot) {
  std::vector<int> chips;
  if (!validPot(pot)) return chips;
  chips.swap(pots_[pot].chips);
  pots_[pot].amount = 0;
  for (int chip : chips) launch(chip);
  return chips;
}

std::vector<ChipLedger::Flight> ChipLedger::collect(int pot, long long amount,
                                                    const std::vector<std::vector<int>>& lists) {
  std::vector<Flight> flights;
  if (!validPot(pot)) return flights;
  // A pot left at nothing shows no chips: its own go free and the incoming ones fade out.
  if (amount <= 0) reset(pot);
  pots_[pot].amount = amount > 0 ? amount : 0;
  removeMoreChip(pot);
  struct Gathered {
    int chip;
    int tag;
  };
  std::vector<Gathered> gathered;
  for (const std::vector<int>& list : lists) {
    for (size_t i = 0; i < list.size(); ++i) {
      // Only chips handed over by moveChip and not yet collected.
      if (std::find(flying_.begin(), flying_.end(), list[i]) == flying_.end()) continue;
      if (i >= static_cast<size_t>(kKeep)) {
        land(list[i]);
        continue;
      }
      // The tag falls with height: the bottom chip gets 5 and a delay of 0.4 s, the sixth gets 0
      // and starts at once.
      gathered.push_back({list[i], kKeep - 1 - static_cast<int>(i)});
    }
  }
  std::stable_sort(gathered.begin(), gathered.end(),
                   [](const Gathered& a, const Gathered& b) { return a.tag > b.tag; });
  // Two lists of five give tags 5,5,4,4,3,3,2,2,1,1. Six are kept, so the first four fade out and
  // the rest are stacked from the back as 1,1,2,2,3,3.
  const size_t kept = amount > 0 ? std::min(gathered.size(), static_cast<size_t>(kKeep)) : 0;
  const size_t firstKept = gathered.size() - kept;
  // The chips above the kept ones fade out at the collect point.
  for (size_t i = 0; i < firstKept; ++i) {
    flights.push_back({gathered[i].chip, gathered[i].tag * kStepDelay, true, 10, -1, false, -1});
  }
  // The kept ones, lowest tag first, go onto the stack.
  std::vector<int>& chips = pots_[pot].chips;
  for (size_t i = gathered.size(); i > firstKept; --i) {
    const Gathered& item = gathered[i - 1];
    // Taken out of flying_ as it is stacked, so that the chip is not counted in both places.
    take(flying_, item.chip);
    const int slot = static_cast<int>(chips.size());
    chips.push_back(item.chip);
    flights.push_back({item.chip, item.tag * kStepDelay, false, slot, slot, false, -1});
  }
  return flights;
}

std::vector<ChipLedger::Flight> ChipLedger::sendMoneyTo(int pot, long long delta) {
  std::vector<Flight> flights;
  if (!validPot(pot)) return flights;
  Pot& record = pots_[pot];
  const long long now = record.amount + delta;
  std::vector<Flight> leaving;
  if (now <= 0) {
    record.amount = 0;
    for (int chip : record.chips) leaving.push_back({chip});
    record.chips.clear();
  } else {
    record.amount = now;
    const int count = static_cast<int>(record.chips.size());
    // A short pot keeps its own stack and sends five fresh chips: with three stacked, they start
    // on places 3 to 7.
    if (count < kKeep) {
      for (int i = 0; i < kNewChips; ++i)
        leaving.push_back({newChip(), 0, false, 0, -1, true, count + i});
    } else {
      // With nine chips, places 6 to 8 leave; with exactly six none flies and only the amount
      // changes.
      for (int i = kKeep; i < count; ++i) leaving.push_back({record.chips[i]});
      record.chips.resize(kKeep);
    }
  }
  for (size_t i = 0; i < leaving.size(); ++i) {
    Flight flight = leaving[i];
    // Five chips at most fly, the first with the longest delay, 0.32 s, and the fifth with none.
    // Further ones are already off the stack and go free here.
    if (i >= static_cast<size_t>(kNewChips)) {
      release(flight.chip);
      continue;
    }
    flight.delay = (kNewChips - 1 - static_cast<int>(i)) * kStepDelay;
    flight.fade = true;
    flight.order = 10;
    flight.slot = -1;
    launch(flight.chip);
    flights.push_back(flight);
  }
  return flights;
}
