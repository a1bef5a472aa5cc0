/*
 * Tests of the three-slot action menu, which turns entry text into buttons, dividers and ticks,
 * and sometimes into a command to send at once. Entries read slot:command:label with an optional
 * key and are joined by "-"; the parser turns command names into ids, and a menu of toggles
 * carries those ids negated. The tick tests depend on the order of calls: a menu of toggles is
 * shown, a button is ticked, and the next show decides what becomes of the tick.
 */
#include "table/turns/action_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/protocol/command_parser.h"
#include "core/trace/trace.h"
#include "tests/table/turns/menu_names.h"

namespace {

using turns::ActionMenu;
using turns::MenuButton;

// The three buttons as text, slot 0 first: "code:LABEL:key" with a "+" when ticked, "." when
// hidden.
std::string show(const ActionMenu& menu) {
  std::string out;
  for (int slot = 0; slot < ActionMenu::kSlots; ++slot) {
    const MenuButton& b = menu.button(slot);
    if (!out.empty()) out += " ";
    if (!b.visible) {
      out += ".";
      continue;
    }
    out += std::to_string(b.code) + ":" + b.label + (b.key.empty() ? "" : ":" + b.key) +
           (b.ticked ? "+" : "");
  }
  return out;
}

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    trace::setSink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override { trace::setSink(nullptr); }

  CommandParser names{turntest::menuNames()};
  ActionMenu menu;
  std::vector<std::string> lines;
};

TEST_F(Menu, EntriesFillTheirSlots) {
  struct Case {
    const char* text;
    bool toggles;
    const char* buttons;
    int traced;
  };
  // Text order does not matter: in the second case eat (id 25, key 45) goes to slot 2 and meld
  // (26) to slot 0, so slot 1 stays hidden.
  const Case cases[] = {
      {"0:FIRECARD:Play-1:unpick:Pass", false, "7:Play 8:Pass .", 0},
      {"2:eat:Eat:45-0:meld:Meld", false, "26:Meld . 25:Eat:45", 0},
      // A command missing from the table gives id 0: the button sends 0.
      {"0:nosuch:Huh", false, "0:Huh . .", 0},
      {"0:fold:Fold-1:check:Check", true, "-96:Fold -98:Check .", 0},
      // Entries a button cannot show are skipped, the rest still fill their slots.
      {"0:FIRECARD-1:unpick:Pass", false, ". 8:Pass .", 1},
      {"3:FIRECARD:Play-1:unpick:Pass", false, ". 8:Pass .", 1},
      {"x:FIRECARD:Play--01:unpick:Pass-:::", false, ". . .", 3},
      {"0:FIRECARD:Play:k:extra", false, "7:Play:k . .", 0},
      {"", false, ". . .", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The menu is shared by the cases, so each show must also hide what the last one left; the
    // trace lines are cleared by hand.
    lines.clear();
    EXPECT_EQ(menu.show(c.text, "", c.toggles, names), std::nullopt);
    EXPECT_EQ(show(menu), c.buttons);
    EXPECT_EQ(static_cast<int>(lines.size()), c.traced);
  }
}

TEST_F(Menu, DividersStandBetweenVisibleButtonsOfAPlainMenu) {
  menu.show("0:FIRECARD:Play-1:unpick:Pass-2:signal:Sig", "", false, names);
  EXPECT_TRUE(menu.dividerVisible(1));
  EXPECT_TRUE(menu.dividerVisible(2));
  // Slot 0 is now hidden, so divider 1, between slots 0 and 1, goes while divider 2 stays.
  menu.show("1:unpick:Pass-2:signal:Sig", "", false, names);
  EXPECT_FALSE(menu.dividerVisible(1));
  EXPECT_TRUE(menu.dividerVisible(2));
  menu.show("0:fold:Fold-1:check:Check-2:bet:Bet", "", true, names);
  EXPECT_FALSE(menu.dividerVisible(1));
  EXPECT_FALSE(menu.dividerVisible(2));
  EXPECT_TRUE(menu.toggles());
}

TEST_F(Menu, TogglesTickOneButtonAtATime) {
  menu.show("0:fold:Fold-1:check:Check", "", true, names);
  menu.toggle(-98);
  EXPECT_EQ(show(menu), "-96:Fold -98:Check+ .");
  menu.toggle(-96);
  EXPECT_EQ(show(menu), "-96:Fold+ -98:Check .");
  menu.toggle(-96);
  EXPECT_EQ(show(menu), "-96:Fold -98:Check .");
  // has looks for the signed code, so the toggle is found as -96 but not by its command id 96.
  EXPECT_EQ(menu.has(-96), &menu.button(0));
  EXPECT_EQ(menu.has(96), nullptr);
}

TEST_F(Menu, ATickedToggleNamedByAutoIsSentAtOnce) {
  menu.show("0:fold:Fold-1:check:Check", "", true, names);
  menu.toggle(-98);
  // The tick on -98 stands for command 98, check, which the auto names include, so show returns 98
  // and leaves the menu hidden instead of offering Play.
  EXPECT_EQ(menu.show("0:FIRECARD:Play-1:check:Check", "fold|check", false, names), 98);
  EXPECT_EQ(show(menu), ". . .");
}

TEST_F(Menu, ATickedToggleKeepsItsTickWhenAutoDoesNotNameIt) {
  const struct {
    const char* autoText;
    bool toggles;
    const char* next;
    const char* buttons;
  } cases[] = {
      // Not named: the menu shows, and the tick survives on the same code and key.
      {"fold", true, "0:fold:Fold-1:check:Check", "-96:Fold -98:Check+ ."},
      {"", false, "0:check:Check", "98:Check . ."},
      // A menu of toggles never sends.
      {"check", true, "1:check:Check", ". -98:Check+ ."},
      {"check", true, "1:check:Check:other", ". -98:Check:other ."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next);
    menu.show("0:fold:Fold-1:check:Check", "", true, names);
    menu.toggle(-98);
    EXPECT_EQ(menu.show(c.next, c.autoText, c.toggles, names), std::nullopt);
    EXPECT_EQ(show(menu), c.buttons);
  }
}

TEST_F(Menu, ClearHidesEverything) {
  menu.show("0:FIRECARD:Play-1:unpick:Pass", "", false, names);
  EXPECT_NE(menu.has(7), nullptr);
  menu.clear();
  EXPECT_EQ(show(menu), ". . .");
  EXPECT_EQ(menu.has(7), nullptr);
  // Code 0 is what an unknown command gets on a shown button, so a hidden slot must not answer to
  // it.
  EXPECT_EQ(menu.has(0), nullptr);
}

TEST(MenuTexts, AutoNames) {
  // Empty names between or after the bars are dropped.
  EXPECT_EQ(turns::parseAuto("fold||check|"), (std::vector<std::string>{"fold", "check"}));
  EXPECT_TRUE(turns::parseAuto("").empty());
}

}  // namespace
