// A result's "best" read as its type, plate, sound and voice line, on a seeded random; the
// result text; and what a money move does, decided from its fields.
#include "table/results/result_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/entry/image_name.h"
#include "table/pots/money_move.h"

namespace {

// For each "best" the test follows the value through its win type to the plate, then draws cues
// for the own player and for another. The values 4 and -1 give the same type, plate, sound and
// voice; 0 shares their type and plate but brings no sound and no voice, written as "" and -1.
TEST(ResultRules, BestGivesTypePlateSoundAndVoice) {
  struct Case {
    int best;
    WinType type;
    const char* plate;
    const char* sound;  // for the own result, when the chance allows one
    std::vector<int> voices;
  };
  namespace img = entry::ImageName;
  const std::vector<Case> cases = {
      {1, kWinTypeWin, img::IMG_GAME_BG_THANG, "win", {4}},
      {2, kWinTypeWin, img::IMG_GAME_BG_THANG, "win_spec", {5}},
      {3, kWinTypeLose, img::IMG_GAME_BG_THUA, "lose", {6, 7}},
      {-1, kWinTypeSpecial, img::IMG_GAME_BG_HOA, "win_spec", {5}},
      {4, kWinTypeSpecial, img::IMG_GAME_BG_HOA, "win_spec", {5}},
      {0, kWinTypeSpecial, img::IMG_GAME_BG_HOA, "", {-1}},
  };
  // Each case seeds its own generator, so adding or reordering cases does not shift the draws of
  // the others.
  for (const Case& c : cases) {
    EXPECT_EQ(winTypeFromBest(c.best), c.type) << c.best;
    EXPECT_STREQ(resultPlate(winTypeFromBest(c.best)), c.plate) << c.best;
    std::mt19937 random(7);
    // Eight slots, because the highest voice in the table is 7 and the voice is used directly as
    // the index.
    std::vector<bool> seenVoice(8, false);
    for (int i = 0; i < 40; ++i) {
      const ResultCue mine = decideResultCue(c.best, 3, true, random);
      EXPECT_EQ(mine.sound, c.sound) << c.best << ": with 3 seated always";
      // This has to be an ASSERT: a voice missing from the list could index past seenVoice on the
      // next line.
      ASSERT_NE(std::find(c.voices.begin(), c.voices.end(), mine.voice), c.voices.end()) << c.best;
      if (mine.voice >= 0) seenVoice[static_cast<size_t>(mine.voice)] = true;
      const ResultCue theirs = decideResultCue(c.best, 3, false, random);
      EXPECT_EQ(theirs.sound, "") << c.best << ": never another player's sound";
      // Another player's result may still speak; the sound alone is withheld.
      EXPECT_NE(std::find(c.voices.begin(), c.voices.end(), theirs.voice), c.voices.end());
    }
    // Both voices of best 3 (6 and 7) must have turned up within the 40 draws, so a choice stuck
    // on one of them fails. The -1 of best 0 is skipped, as it is no index.
    for (int voice : c.voices) {
      if (voice >= 0) {
        EXPECT_TRUE(seenVoice[static_cast<size_t>(voice)]) << c.best << " " << voice;
      }
    }
  }
  EXPECT_EQ(resultColour(kWinTypeWin), engine::Color3(255, 204, 0));
  EXPECT_EQ(resultColour(kWinTypeSpecial), engine::Color3(107, 54, 15));
  EXPECT_EQ(resultColour(kWinTypeLose), engine::Color3(211, 191, 191));
  // A type outside the three known ones gets the colour of the special type.
  EXPECT_EQ(resultColour(9), engine::Color3(107, 54, 15));
}

TEST(ResultRules, CueChanceByPlayersSeated) {
  // 1 in (seated / 2) above three seated, else always.
  const std::vector<std::pair<int, double>> cases = {
      {1, 1.0}, {3, 1.0}, {4, 0.5}, {8, 0.25}, {9, 0.25}};
  // The half is an integer division: 9 seated gives 9 / 2 = 4 and so 1 in 4, the same as 8 seated.
  for (const auto& [seated, chance] : cases) {
    std::mt19937 random(static_cast<unsigned>(seated));
    int cues = 0;
    const int rounds = 4000;
    // The comparison adds 1 or 0. Best 1 has a voice whenever a cue is given, so a voice of -1
    // here means that chance withheld the cue.
    for (int i = 0; i < rounds; ++i) cues += decideResultCue(1, seated, true, random).voice >= 0;
    // At a chance of 0.5 the standard deviation over 4000 rounds is about 0.008, so 0.03 leaves
    // more than three of them on either side.
    EXPECT_NEAR(static_cast<double>(cues) / rounds, chance, 0.03) << seated;
  }
}

TEST(ResultRules, ResultTextDropsLeadingSpacesAndBreaksLines) {
  // Leading spaces go first, then every remaining space becomes its own line break: the two spaces
  // in "a  b" give two breaks, and text of spaces alone ends up empty.
  const std::vector<std::pair<std::string, std::string>> cases = {{"Nhat", "Nhat"},
                                                                  {"  Thang trang", "Thang\ntrang"},
                                                                  {"   ", ""},
                                                                  {"", ""},
                                                                  {"a  b", "a\n\nb"}};
  for (const auto& [windes, shown] : cases) EXPECT_EQ(resultText(windes), shown) << windes;
}

TEST(MoneyMove, PlanFromTheFields) {
  struct Case {
    int moneyType;
    const char* des;
    const char* src;
    MoneyMoveKind kind;
    bool fromAll;
  };
  // Only type 1 moves money here. A destination of "dealer" decides before the source is looked
  // at, so dealer to dealer still goes to the centre. The source "all" sets fromAll only on a move
  // to the centre; sent to "bob" it is a plain seat to seat move.
  const std::vector<Case> cases = {
      {1, "dealer", "all", MoneyMoveKind::kToCentre, true},
      {1, "dealer", "bob", MoneyMoveKind::kToCentre, false},
      {1, "dealer", "dealer", MoneyMoveKind::kToCentre, false},
      {1, "bob", "dealer", MoneyMoveKind::kFromCentre, false},
      {1, "all", "dealer", MoneyMoveKind::kFromCentre, false},
      {1, "bob", "ann", MoneyMoveKind::kSeatToSeat, false},
      {1, "bob", "all", MoneyMoveKind::kSeatToSeat, false},
      {1, "", "", MoneyMoveKind::kSeatToSeat, false},
      {0, "dealer", "all", MoneyMoveKind::kIgnore, false},
      {2, "bob", "ann", MoneyMoveKind::kIgnore, false},
  };
  for (const Case& c : cases) {
    const MoneyMovePlan plan = planMoneyMove(c.moneyType, 1, c.des, c.src);
    EXPECT_EQ(plan.kind, c.kind) << c.des << " <- " << c.src << " type " << c.moneyType;
    EXPECT_EQ(plan.fromAll, c.fromAll) << c.des << " <- " << c.src;
  }
}

}  // namespace
