/*
 * Tests of planFire, which decides what playing the raised cards leads to: sending them, the
 * dialog for sending a card, a toast or nothing. The menu matters as much as the cards, so each
 * step first builds one from text. The checker holds the rule of the turn and keeps it between
 * calls, so later expectations in a test rest on the earlier setters.
 */
#include "table/turns/fire_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/protocol/command_parser.h"
#include "table/cards/card.h"
#include "table/cards/card_validator.h"
#include "table/turns/action_menu.h"
#include "tests/table/cards/card_notation.h"
#include "tests/table/cards/table_env.h"
#include "tests/table/turns/menu_names.h"

namespace {

using turns::FirePlan;
using turns::planFire;

std::string show(const FirePlan& p) {
  switch (p.step) {
    case FirePlan::Step::kNothing:
      return "nothing";
    case FirePlan::Step::kToast:
      // A text id of 0 means that the toast carries its own message instead.
      return p.textId ? "toast " + std::to_string(p.textId) : "toast \"" + p.message + "\"";
    case FirePlan::Step::kSendCardDialog:
      return "send-card " + cardtest::nameOf(p.cardKey);
    case FirePlan::Step::kSend:
      return "send " + cardtest::namesOf(p.keys);
  }
  return "?";
}

class Fire : public ::testing::Test {
 protected:
  void menuOf(const char* text) { menu.show(text, "", false, names); }

  cardtest::TableEnv env{0};
  CommandParser names{turntest::menuNames()};
  turns::ActionMenu menu;
  CardValidator checker;
};

TEST_F(Fire, APlayIsCheckedAgainstTheTurn) {
  menuOf("0:FIRECARD:Play-1:unpick:Pass");
  EXPECT_EQ(show(planFire({}, 0, menu, checker)), "toast 258");
  EXPECT_EQ(show(planFire(env.cards("3c 3s"), 0, menu, checker)), "send 3s 3c");
  // Refused: the turn's help, or text 259 when the turn gave none.
  EXPECT_EQ(show(planFire(env.cards("3s 9h"), 0, menu, checker)), "toast 259");
  // From here the turn asks for a pair that beats the given one: the threes are refused with the
  // help text, the thirteens pass.
  checker.setHelp("Play a higher pair");
  checker.setCondition("BO2:100:159");
  checker.setLen(2);
  EXPECT_EQ(show(planFire(env.cards("3s 3c"), 0, menu, checker)), "toast \"Play a higher pair\"");
  EXPECT_EQ(show(planFire(env.cards("13s 13c"), 0, menu, checker)), "send 13s 13c");
  // Without a play in the menu nothing happens.
  menuOf("0:unpick:Pass");
  // The same pair was sent just before, so it is the menu that stops it here.
  EXPECT_EQ(show(planFire(env.cards("13s 13c"), 0, menu, checker)), "nothing");
}

TEST_F(Fire, PhomSendsOrRefusesSingleCards) {
  std::vector<Card*> marked = env.cards("5h");
  marked[0]->setEffect(true);
  menuOf("0:FIRECARD:Play-1:c28:Send");
  EXPECT_EQ(show(planFire(marked, 1, menu, checker)), "send-card 5h");
  // Two cards are not offered to the dialog and are no valid play either.
  EXPECT_EQ(show(planFire(env.cards("5h 6h"), 1, menu, checker)), "toast 259");
  std::vector<Card*> eaten = env.cards("7s");
  // The type alone makes the difference: the same card without it is sent below.
  eaten[0]->setType(1);
  EXPECT_EQ(show(planFire(eaten, 1, menu, checker)), "toast 259");
  EXPECT_EQ(show(planFire(env.cards("7s"), 1, menu, checker)), "send 7s");
  menuOf("0:FIRECARD:Play");
  // The marked card goes to the dialog only while the menu offers command 28 (named c28); with
  // Play alone it is sent as a normal play.
  EXPECT_EQ(show(planFire(marked, 1, menu, checker)), "send 5h");
}

}  // namespace
