/*
 * Table-driven test of planButton, which turns a button code and a set of table facts into a plan
 * of what to do, returned as a value. Each row takes the same four-seat table, changes the facts
 * that matter for its code and compares the plan as text. Several codes have two passes: pressed
 * on the button they ask for confirmation, and called again with fromButton false, as the answer,
 * they send.
 */
#include "table/turns/button_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using turns::ButtonFacts;
using turns::ButtonPlan;
using turns::planButton;
using Step = ButtonPlan::Step;

// A plan as text: "send 7 cards=31,41 clear", "confirm 25", "toast 262", "store".
std::string show(const ButtonPlan& p) {
  std::string out;
  // There is no default case, so a step missing here leaves the text without its verb and the row
  // that expects it fails.
  switch (p.step) {
    case Step::kNothing:
      out = "nothing";
      break;
    case Step::kToggle:
      out = "toggle " + std::to_string(p.id);
      break;
    case Step::kSend:
      out = "send " + std::to_string(p.id);
      break;
    case Step::kToast:
      out = "toast " + std::to_string(p.textId);
      break;
    case Step::kConfirm:
      out = "confirm " + std::to_string(p.id);
      break;
    case Step::kConfirmStartAlone:
      out = "confirm-alone";
      break;
    case Step::kSortHand:
      out = "sort";
      break;
    case Step::kFireRaised:
      out = "fire-raised";
      break;
    case Step::kFlipAll:
      out = "flip-all";
      break;
    case Step::kShowSuggestion:
      out = "re-suggest";
      break;
    case Step::kSendCardDialog:
      out = "send-card-dialog";
      break;
    case Step::kXetDialog:
      out = "xet-dialog";
      break;
    case Step::kBetControl:
      out = "bet-control";
      break;
    case Step::kResetAndSend:
      out = "reset-send " + std::to_string(p.id);
      break;
  }
  // The suffixes come in a fixed order, key and value, then store, then clear, and the expected
  // texts must follow it.
  if (!p.key.empty()) out += " " + p.key + "=" + p.value;
  if (p.storeAction) out += " store";
  if (p.clearMenu) out += " clear";
  return out;
}

// Four seated, all counted as ready or boss, and this player is the boss: with these facts code 4
// is sent without a question or a toast.
ButtonFacts table4(bool fromButton = true) {
  ButtonFacts f;
  f.fromButton = fromButton;
  f.seatedCount = 4;
  f.readyOrBossCount = 4;
  f.meSeated = true;
  f.meBoss = true;
  f.handKeys = "31,41,51";
  return f;
}

TEST(ButtonCodes, EveryCode) {
  // Builds a new table for each row and returns it by value, so a change made for one row cannot
  // reach another.
  auto with = [](auto change, bool fromButton = true) {
    ButtonFacts f = table4(fromButton);
    change(f);
    return f;
  };
  auto same = [](ButtonFacts&) {};
  const struct {
    int code;
    ButtonFacts facts;
    const char* plan;
  } cases[] = {
      {-96, table4(), "toggle -96"},
      {4, table4(), "send 4 clear"},
      {4, with([](ButtonFacts& f) {
         // One seated and one counted leaves nobody to wait for, so the plan asks before starting
         // alone. With four seated, a count of 1 gives toast 262 and a count of 3 gives toast 197.
         f.seatedCount = 1;
         f.readyOrBossCount = 1;
       }),
       "confirm-alone"},
      {4, with([](ButtonFacts& f) { f.readyOrBossCount = 1; }), "toast 262"},
      {4, with([](ButtonFacts& f) { f.readyOrBossCount = 3; }), "toast 197"},
      {4, with([](ButtonFacts& f) { f.meBoss = false; }), "nothing clear"},
      {5, table4(), "sort"},
      {7, table4(), "fire-raised"},
      {8, table4(), "send 8 clear"},
      // With Confirm on the pass asks, and the answer sends the pass (not 25).
      {8, with([](ButtonFacts& f) { f.confirmSetting = true; }), "confirm 8"},
      {8, with([](ButtonFacts& f) { f.confirmSetting = true; }, false), "send 8 clear"},
      {20, table4(), "confirm 20"},
      {20, table4(false), "send 20 clear"},
      {22, table4(), "send 22 cards=31,41,51 clear"},
      {55, table4(), "send 55 cards=31,41,51 clear"},
      {23, table4(), "flip-all"},
      {25, table4(), "confirm 25"},
      {25, table4(false), "send 25 clear"},
      {25, with([](ButtonFacts& f) { f.handHasEffectCards = true; }), "send 25 clear"},
      {26, with([](ButtonFacts& f) { f.raisedCount = 2; }), "re-suggest"},
      {26, with([](ButtonFacts& f) {
         // The raised cards equal the suggestion, so the meld is sent without asking.
         f.raisedCount = 3;
         f.raisedText = "31,41,51";
         f.suggestion = "31,41,51";
       }),
       "send 26 cards=31,41,51 store clear"},
      {26, with([](ButtonFacts& f) {
         // Three cards are raised but they differ from the suggestion, so the plan asks first and
         // stores the action. The next row is the answer, which sends the cards from storedAction.
         f.raisedCount = 3;
         f.raisedText = "31,41,51";
         f.suggestion = "41,51,61";
       }),
       "confirm 26 store"},
      {26, with([](ButtonFacts& f) { f.storedAction = "31,41,51"; }, false),
       "send 26 cards=31,41,51 clear"},
      {28, table4(), "send-card-dialog"},
      {52, table4(), "xet-dialog"},
      {59, with([](ButtonFacts& f) { f.buttonTag = 1; }), "bet-control"},
      {59, with([](ButtonFacts& f) {
         // A shown slider wins over the first fast code, so 5000 is sent and not 9. Without the
         // slider the fast code is the amount, and -1 gives no bet at all.
         f.sliderShown = true;
         f.sliderValue = 5000;
         f.firstFastCode = 9;
       }),
       "send 59 money=5000 clear"},
      {59, with([](ButtonFacts& f) { f.firstFastCode = 2000; }), "send 59 money=2000 clear"},
      {59, with([](ButtonFacts& f) { f.firstFastCode = -1; }), "nothing"},
      {66, table4(), "reset-send 66 clear"},
      {135, table4(), "send 135"},
      {137, table4(), "send 137"},
      {0, table4(), "send 0 clear"},
      {1, with(same), "send 1 clear"},
      {103, table4(), "send 103 clear"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(show(planButton(c.code, c.facts)), c.plan);
  }
}

}  // namespace
