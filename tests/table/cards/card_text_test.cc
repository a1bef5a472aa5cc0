// Card-list text: texts to cards, and a parsed card applied to a sprite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/cards/card.h"
#include "table/cards/card_info.h"
#include "table/cards/card_layer.h"
#include "tests/table/cards/cards_env.h"

namespace {

// "layer/group:id" plus the flags that are set: v visible, f face up, tN overlay type.
std::string describe(const std::vector<CardInfo>& cards) {
  // Flags are printed only when set, so a hidden, face-down card without an overlay is just
  // "0/0:55".
  std::string out;
  for (const CardInfo& c : cards) {
    if (!out.empty()) out += ' ';
    out += std::to_string(c.pos) + "/" + std::to_string(c.group) + ":" + std::to_string(c.id);
    if (c.visible) out += 'v';
    if (c.faceUp) out += 'f';
    if (c.type != 0) out += "t" + std::to_string(c.type);
  }
  return out;
}

struct TextCase {
  const char* name;
  std::string text;
  std::string cards;
};

// A token is the id, then six characters: any, V, any, F, any, T.
const TextCase kTexts[] = {
    {"empty", "", ""},
    {"one card", "0xx1x23_1_1_0", "0/1:23vf"},
    {"token of six characters is the back", "0xx0x_1_0_0", "0/0:0v"},
    {"face up yet hidden", "0xx0x55_0_1_0", "0/0:55f"},
    {"overlay type", "0xx0x55_1_1_1", "0/0:55vft1"},
    {"other separator characters read alike", "0xx0x55a1b1c2,56.1.1.2", "0/0:55vft2 0/0:56vft2"},
    {"V and F other than 1 mean no", "0xx0x55_y_2_0", "0/0:55"},
    {"pieces in text order", "0xx1x20_1_1_0-3xx0x10_1_1_0", "0/1:20vf 3/0:10vf"},
    {"groups and tokens", "0xx0x10_1_1_0,11_1_1_0#1x20_1_1_0", "0/0:10vf 0/0:11vf 0/1:20vf"},
    {"piece of three characters has no groups", "0xx", ""},
    {"short piece skipped, the rest read on", "0x-0xx0x10_1_1_0", "0/0:10vf"},
    {"short group skipped", "0xx0#1x10_1_1_0", "0/1:10vf"},
    {"short token skipped", "0xx0x1_1_1,10_1_1_0", "0/0:10vf"},
    {"separators at the end add nothing", "0xx0x10_1_1_0,#-", "0/0:10vf"},
    {"two separators make an empty item", "0xx0x10_1_1_0,,11_1_1_0--", "0/0:10vf 0/0:11vf"},
    {"a lone separator", "-", ""},
    {"non-digit id reads 0", "0xx0xab_1_1_0", "0/0:0vf"},
    {"id read up to its first non-digit", "0xx0x12ab_1_1_0", "0/0:12vf"},
    {"id after white space", "0xx0x 5_1_1_0", "0/0:5vf"},
    {"id beyond int saturates", "0xx0x99999999999_1_1_0", "0/0:2147483647vf"},
    {"layer outside 0 to 4 counts as 0", "9xx1x10_1_1_0-xxx1x11_1_1_0", "0/1:10vf 0/1:11vf"},
    {"group and type are character codes", "4xx/x10_1_1_a", "4/-1:10vft49"},
};

// In "0xx1x23_1_1_0" the first character is the layer, the fourth the group, and the token starts
// at the sixth. Its last six characters are the flags, and what stands before them is the id, 23.
// Group and type count from '0', so '/' is -1 and 'a' is 49.
TEST(CardText, ParsesEachCaseOfTheTable) {
  for (const TextCase& c : kTexts) {
    EXPECT_EQ(describe(parseCard(c.text)), c.cards) << c.name << ": \"" << c.text << "\"";
  }
}

// As with std::getline, a separator ends an item: one at the end adds nothing, while one at the
// start or two together leave an empty item.
TEST(CardText, SplitKeepsTheGetLineRule) {
  using Items = std::vector<std::string_view>;
  EXPECT_EQ(splitCardText("", ','), Items{});
  EXPECT_EQ(splitCardText("a", ','), Items{"a"});
  EXPECT_EQ(splitCardText("a,", ','), Items{"a"});
  EXPECT_EQ(splitCardText(",a", ','), (Items{"", "a"}));
  EXPECT_EQ(splitCardText("a,,b", ','), (Items{"a", "", "b"}));
  EXPECT_EQ(splitCardText(",", ','), Items{""});
}

TEST(CardText, AListHoldsAtMost52Cards) {
  std::string text = "0xx0x";
  // The tokens carry the ids 10 to 69. The 52nd is 61, so the first 52 are kept and the rest
  // dropped.
  for (int i = 0; i < 60; ++i) text += std::to_string(10 + i) + "_1_1_0,";
  std::vector<CardInfo> cards = parseCard(text);
  ASSERT_EQ(cards.size(), CardInfo::kMaxCards);
  EXPECT_EQ(cards.back().id, 61);
}

class CardMerge : public cardstest::CardsTest {};

TEST_F(CardMerge, TracesWhatItDrops) {
  // The piece of two characters and the layer 7 leave one line each, in the order of the text.
  parseCard("0x-7xx1x10_1_1_0");
  std::vector<std::string> lines = takeTrace();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("short piece"), std::string::npos);
  EXPECT_NE(lines[1].find("layer taken as 0"), std::string::npos);
}

TEST_F(CardMerge, FaceDownCardShowsTheBackAndCarriesItsIdentity) {
  Card* card = layer_->createCard(0);
  std::vector<CardInfo> infos = parseCard("1xx2x10_1_0_0");
  ASSERT_EQ(infos.size(), 1u);
  mergeInfo(layer_, card, infos[0]);
  EXPECT_EQ(card->getImageName(), "bc.png");
  // A face-down card gives 0 as its id, while the keys keep the real card: 10, and 140 as its
  // second key.
  EXPECT_EQ(card->getID(), 0);
  EXPECT_EQ(card->getKey(), 10);
  EXPECT_EQ(card->getKey2(), 140);
  EXPECT_EQ(card->getPos(), 1);
  EXPECT_EQ(card->getGroup(), 2);
  EXPECT_TRUE(card->getView());
  EXPECT_FALSE(card->getFlip());
  EXPECT_TRUE(card->isVisible());
  EXPECT_FALSE(card->isActive());
}

TEST_F(CardMerge, TypeZeroKeepsTheOverlayAndAnUnknownIdGivesTheBackWithKeysZero) {
  Card* card = layer_->createCard(21);
  // The overlay must exist before the merge, to show that type 0 in a token leaves it alone, where
  // setType(0) would hide it.
  card->setType(1);
  mergeInfo(layer_, card, parseCard("0xx0x999_0_1_0")[0]);
  ASSERT_NE(card->getOverlay(), nullptr);
  EXPECT_TRUE(card->getOverlay()->isVisible());
  EXPECT_EQ(card->getType(), 1);
  EXPECT_EQ(card->getImageName(), "bc.png");
  // A face-up card keeps the id it was sent even when the table lacks it. The keys are 0 because
  // no entry was found for 999.
  EXPECT_EQ(card->getID(), 999);
  EXPECT_EQ(card->getKey(), 0);
  EXPECT_EQ(card->getKey2(), 0);
  EXPECT_FALSE(card->isVisible());
}

TEST_F(CardMerge, KeysComeFromTheTableLoadedWhenTheCardIsMade) {
  // Parsed while game 0 is loaded (its twos rank high), made after the switch to game 1.
  layer_->loadData();
  // parseCard takes the entry from the table loaded at that moment, so the load has to come before
  // this call.
  std::vector<CardInfo> infos = parseCard("0xx0x20_1_1_0");
  ASSERT_NE(infos[0].config.get(), nullptr);
  EXPECT_EQ(infos[0].config->v2, 150);
  setGame(1);
  std::vector<Card*> made;
  // makeCard brings in the table of game 1 and looks the id up again. Using the entry stored in
  // infos would give 150 as the second key instead of 20.
  layer_->makeCard(infos, made);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->getKey2(), 20);
  EXPECT_EQ(made[0]->getImageName(), "card_2_0.png");
  EXPECT_EQ(made[0]->getPosition(), layer_->getCenter());
}

}  // namespace
