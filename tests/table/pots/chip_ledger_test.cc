// The chip ledger: what each pot operation does to its chips and amount, that no chip is ever
// lost, and seven over-full pots collected into the centre.
#include "table/pots/chip_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Every chip id is in exactly one place: on one pot, in flight or free.
void expectAccounted(const ChipLedger& ledger, const std::vector<int>& flying,
                     const std::string& where) {
  // The totals are compared first: a wrong sum says that a counter is off even when the walk over
  // the chips below finds nothing.
  EXPECT_EQ(static_cast<size_t>(ledger.made()), ledger.onPots() + ledger.inFlight() + ledger.free())
      << where;
  // The ledger tells how many chips are in flight but is not asked which, so the caller passes
  // their ids. A multiset keeps duplicates, so a chip on two pots counts twice instead of merging
  // into one.
  std::multiset<int> seen(flying.begin(), flying.end());
  for (size_t pot = 0; pot < ledger.potCount(); ++pot) {
    for (int chip : ledger.chips(static_cast<int>(pot))) seen.insert(chip);
  }
  // Chip ids run from 0 to made() - 1. A lost chip gives 0 places and a doubled one 2, so both
  // fail the check for exactly 1.
  for (int chip = 0; chip < ledger.made(); ++chip) {
    const size_t places = seen.count(chip) + (ledger.isFree(chip) ? 1 : 0);
    EXPECT_EQ(places, 1u) << where << ": chip " << chip;
  }
}

// A flight without fade belongs to a chip already counted on its pot and merely moving to its
// slot. Fading chips have left the pots and stay in flight until land() is called, so these are
// the ones a caller must keep track of.
std::vector<int> fadingChips(const std::vector<ChipLedger::Flight>& flights) {
  std::vector<int> chips;
  for (const auto& flight : flights) {
    if (flight.fade) chips.push_back(flight.chip);
  }
  return chips;
}

TEST(ChipLedger, OperationsAgainstAmount) {
  struct Case {
    const char* name;
    int seatBets;      // bets from the seat before the operation
    char op;           // 'b' bet from seat, 'n' bet with no seat, 's' send, 'r' reset
    long long value;   // bet amount, or the amount sent (added)
    long long amount;  // the pot's amount after
    size_t chips;      // chips stacked after
    size_t flights;    // flights started by the operation
  };
  // Six chips is the height a pot is trimmed to and five the number a bet adds: 5, then 10, then
  // 10 cut to 6 plus 5, which makes 11. A part send from 10 chips lets the 4 above the sixth fly,
  // while a pot of 5 keeps its stack and sends 5 new chips. Emptying a pot of 11 flies 5 and frees
  // the other 6 directly.
  const std::vector<Case> cases = {
      {"first bet from a seat", 0, 'b', 1000, 1000, 5, 5},
      {"second bet stacks 5 more", 1, 'b', 2000, 2000, 10, 5},
      {"third bet trims to 6 first", 2, 'b', 3000, 3000, 11, 5},
      {"bet of 0 empties", 1, 'b', 0, 0, 0, 0},
      {"negative bet empties", 2, 'b', -5, 0, 0, 0},
      {"join-reply total on an empty pot", 0, 'n', 700, 700, 5, 5},
      {"join-reply total keeps existing chips", 1, 'n', 700, 700, 5, 0},
      {"send that empties sends every chip", 1, 's', -1000, 0, 0, 5},
      {"send that empties an 11-chip pot: 5 fly", 3, 's', -3000, 0, 0, 5},
      {"send more than held empties too", 1, 's', -5000, 0, 0, 5},
      {"part send from a short pot: 5 new chips", 1, 's', -400, 600, 5, 5},
      {"part send from a tall pot: above the sixth", 2, 's', -400, 1600, 6, 4},
      {"reset", 2, 'r', 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ChipLedger ledger;
    const int pot = ledger.addPot();
    // setBet() takes the pot's new total and not an addition: after three rounds the pot holds
    // 3000, not 6000. sendMoneyTo() adds its value, so -400 on 2000 leaves 1600, and the amount
    // stops at 0 when more is taken than is there.
    for (int i = 1; i <= c.seatBets; ++i) ledger.setBet(pot, 1000LL * i, true);
    std::vector<ChipLedger::Flight> flights;
    if (c.op == 'b') flights = ledger.setBet(pot, c.value, true);
    if (c.op == 'n') flights = ledger.setBet(pot, c.value, false);
    if (c.op == 's') flights = ledger.sendMoneyTo(pot, c.value);
    if (c.op == 'r') ledger.reset(pot);
    EXPECT_EQ(ledger.amount(pot), c.amount) << c.name;
    EXPECT_EQ(ledger.chips(pot).size(), c.chips) << c.name;
    EXPECT_EQ(flights.size(), c.flights) << c.name;
    // Checked twice, before and after landing: first the fading chips have to be in flight, then
    // they have to be free, with no chip left between the two.
    expectAccounted(ledger, fadingChips(flights), c.name);
    for (int chip : fadingChips(flights)) ledger.land(chip);
    EXPECT_EQ(ledger.inFlight(), 0u) << c.name << ": every fading chip lands on the free list";
    expectAccounted(ledger, {}, c.name);
  }
}

TEST(ChipLedger, FlightsOfABetAndOfASend) {
  ChipLedger ledger;
  const int pot = ledger.addPot();
  const auto bet = ledger.setBet(pot, 100, true);
  ASSERT_EQ(bet.size(), 5u);
  // Chips of a bet start one after another from the bottom slot up, at 0, 0.08, 0.16, 0.24 and
  // 0.32 seconds. They do not fade because they stay on the pot.
  for (size_t i = 0; i < bet.size(); ++i) {
    EXPECT_EQ(bet[i].slot, static_cast<int>(i));
    EXPECT_EQ(bet[i].order, static_cast<int>(i));
    EXPECT_FLOAT_EQ(bet[i].delay, 0.08f * static_cast<float>(i));
    EXPECT_FALSE(bet[i].fade);
    EXPECT_TRUE(bet[i].fresh);
  }
  const auto sent = ledger.sendMoneyTo(pot, -100);
  ASSERT_EQ(sent.size(), 5u);
  // A send runs the other way: the first flight in the list waits 0.32 seconds and the last one
  // starts at once. Slot -1 means the chip has no place in a stack any more, and it fades out on
  // arrival.
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].slot, -1);
    EXPECT_EQ(sent[i].order, 10);
    EXPECT_TRUE(sent[i].fade);
    EXPECT_FLOAT_EQ(sent[i].delay, 0.08f * static_cast<float>(4 - i));
  }
}

TEST(ChipLedger, FreeChipsAreReusedBeforeNewOnesAreMade) {
  ChipLedger ledger;
  const int a = ledger.addPot();
  const int b = ledger.addPot();
  ledger.setBet(a, 100, true);
  ledger.reset(a);
  // The five chips of the emptied pot are reported as freed and are free for the next bet, so pot
  // b needs no new ones and made() stays at 5.
  EXPECT_EQ(ledger.takeFreed().size(), 5u);
  ledger.setBet(b, 100, true);
  EXPECT_EQ(ledger.made(), 5) << "the five freed chips serve the next pot";
  EXPECT_EQ(ledger.free(), 0u);
  ledger.land(ledger.chips(b)[0]);  // a chip on a pot is not in flight: nothing happens
  EXPECT_EQ(ledger.free(), 0u);
  EXPECT_TRUE(ledger.moveChip(a).empty()) << "an empty pot gives nothing";
  EXPECT_EQ(ledger.setBet(99, 100, true).size(), 0u) << "an unknown pot changes nothing";
  expectAccounted(ledger, {}, "reuse");
}

TEST(ChipLedger, SevenFullPotsCollectedIntoTheCentre) {
  ChipLedger ledger;
  const int centre = ledger.addPot();
  std::vector<int> seats;
  for (int i = 0; i < 7; ++i) {
    seats.push_back(ledger.addPot());
    ledger.setBet(seats.back(), 100, true);
    // The second bet puts 5 more on top of the first 5, so seven pots hold 70 chips together.
    ledger.setBet(seats.back(), 200, true);  // 10 chips: more than a pot keeps
  }
  ASSERT_EQ(ledger.made(), 70);
  std::vector<std::vector<int>> lists;
  std::vector<int> handed;
  for (int pot : seats) {
    // moveChip() takes the whole stack off the pot and sets its amount to 0. Until collect() gets
    // the lists, these chips count as in flight, which is why the ids are gathered in handed for
    // the check.
    lists.push_back(ledger.moveChip(pot));
    handed.insert(handed.end(), lists.back().begin(), lists.back().end());
    EXPECT_EQ(ledger.amount(pot), 0);
  }
  expectAccounted(ledger, handed, "handed over");
  const auto flights = ledger.collect(centre, 1400, lists);
  // Each pot had 10 chips and loses the 4 above the sixth: 7 times 4 is 28. Of the 42 that remain
  // the centre keeps 6 and 36 fade, and once these land 28 + 36 = 64 are free, which with the 6
  // stacked makes 70 again.
  EXPECT_EQ(ledger.free(), 28u) << "every chip above the sixth of each pot vanishes at once";
  EXPECT_EQ(ledger.chips(centre).size(), 6u);
  EXPECT_EQ(ledger.amount(centre), 1400);
  const std::vector<int> fading = fadingChips(flights);
  EXPECT_EQ(fading.size(), 36u);
  EXPECT_EQ(ledger.inFlight(), 36u);
  for (const auto& flight : flights) {
    if (flight.fade) continue;
    EXPECT_GE(flight.slot, 0);
    EXPECT_FLOAT_EQ(flight.delay, 0) << "the kept chips are the lowest tags";
  }
  for (int chip : fading) ledger.land(chip);
  EXPECT_EQ(ledger.free(), 64u);
  expectAccounted(ledger, {}, "collected");
  // A second collect from the same lists takes nothing: the chips are no longer handed over.
  ledger.collect(centre, 1400, lists);
  EXPECT_EQ(ledger.chips(centre).size(), 6u);
  expectAccounted(ledger, {}, "collected twice");
}

TEST(ChipLedger, CollectingIntoAPotLeftAtNothingKeepsNoChip) {
  ChipLedger ledger;
  const int centre = ledger.addPot();
  const int seat = ledger.addPot();
  ledger.setBet(centre, 100, true);
  ledger.setBet(seat, 100, true);
  // The second argument is the centre's new total, not a change: 100 - 50 would leave 50, but the
  // pot ends at 0 and so may not keep a chip. Of the ten chips five fade and the other five are
  // free at once.
  const auto flights = ledger.collect(centre, -50, {ledger.moveChip(seat)});
  EXPECT_TRUE(ledger.chips(centre).empty());
  EXPECT_EQ(ledger.amount(centre), 0);
  EXPECT_EQ(fadingChips(flights).size(), 5u);
  expectAccounted(ledger, fadingChips(flights), "collected into nothing");
}

TEST(ChipLedger, NoChipIsEverLostUnderRandomPlay) {
  // The seed is constant, so a run repeats the same steps and the step number in a failure can be
  // reached again.
  std::mt19937 random(16);
  ChipLedger ledger;
  for (int i = 0; i < 5; ++i) ledger.addPot();
  std::vector<int> flying;
  for (int step = 0; step < 2000; ++step) {
    const int pot = static_cast<int>(random() % 5);
    switch (random() % 6) {
      case 0:
      case 1:
        // The amount runs from -500 to 2499, so some bets are zero or negative and empty the pot.
        // The returned flights are not recorded, since a bet's chips stay on the pot and are not
        // in flight.
        ledger.setBet(pot, static_cast<long long>(random() % 3000) - 500, random() % 2 == 0);
        break;
      case 2:
        for (int chip :
             fadingChips(ledger.sendMoneyTo(pot, -static_cast<long long>(random() % 2000))))
          flying.push_back(chip);
        break;
      case 3: {
        std::vector<std::vector<int>> lists;
        // Pot 0 acts as the centre and is not taken from. The lists are collected in the same
        // case, so chips handed over by moveChip() are never left waiting when the checks below
        // run.
        for (int from = 1; from < 5; ++from) {
          if (random() % 2) lists.push_back(ledger.moveChip(from));
        }
        for (int chip : fadingChips(ledger.collect(0, 1000, lists))) flying.push_back(chip);
        break;
      }
      case 4:
        ledger.reset(pot);
        break;
      default:
        // Landing needs a flying chip; the test for empty also keeps the modulo below from
        // dividing by zero.
        if (!flying.empty()) {
          const size_t pick = random() % flying.size();
          ledger.land(flying[pick]);
          flying.erase(flying.begin() + static_cast<long>(pick));
        }
    }
    ledger.takeFreed();
    // The quick sum and the number in flight are checked after each step, and a failure stops the
    // loop at the step that caused it. The slower walk over single chips is done once at the end.
    ASSERT_EQ(static_cast<size_t>(ledger.made()),
              ledger.onPots() + ledger.inFlight() + ledger.free())
        << "step " << step;
    ASSERT_EQ(ledger.inFlight(), flying.size()) << "step " << step;
  }
  expectAccounted(ledger, flying, "random play");
}

}  // namespace
