// The card table loader and the card pool.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/interval_actions.h"
#include "engine/platform/file_utils.h"
#include "table/cards/action_set.h"
#include "table/cards/card.h"
#include "table/cards/card_layer.h"
#include "table/cards/card_table.h"
#include "tests/support/frame_driver.h"
#include "tests/table/cards/cards_env.h"

namespace {

using cardstest::cardFile;

// The entries of a table other than the two backs, "id:name v/v2" in id order.
std::string describe(const CardTable& table) {
  // An id prints on its own even when two ids share one entry, so a card stored under 31 and 141
  // appears twice. An empty result means the table holds no card, which is how the tests below
  // recognise a failed load.
  std::string out;
  for (const auto& [id, config] : table.entries()) {
    if (id == CardTable::kBackId || id == CardTable::kPokerBackId) continue;
    if (!out.empty()) out += "; ";
    out += std::to_string(id) + ":" + config->name + " " + std::to_string(config->v) + "/" +
           std::to_string(config->v2);
  }
  return out;
}

// The backs are checked by image name as well as presence, since a card element that uses id 0 or
// 1000 must not take their place.
bool hasBacks(const CardTable& table) {
  CardConfig* back = table.find(CardTable::kBackId);
  CardConfig* pokerBack = table.find(CardTable::kPokerBackId);
  return back != nullptr && back->name == "bc.png" && back->v == 0 && pokerBack != nullptr &&
         pokerBack->name == "pk_bc.png";
}

class CardLoader : public cardstest::CardsTest {};

struct XmlCase {
  const char* name;
  std::string xml;
  std::string entries;
};

// The two numbers after a name are v and v2. A card is listed under both when they differ, and v2
// takes the value of v when the attribute is absent or empty. Text such as "z" counts as present
// and reads as 0.
const XmlCase kTables[] = {
    {"two keys", R"(<t><card name="a" v="31" v2="141"/></t>)", "31:a.png 31/141; 141:a.png 31/141"},
    {"no v2", R"(<t><card name="a" v="31"/></t>)", "31:a.png 31/31"},
    {"empty v2", R"(<t><card name="a" v="31" v2=""/></t>)", "31:a.png 31/31"},
    {"equal texts stored once", R"(<t><card name="a" v="31" v2="31"/></t>)", "31:a.png 31/31"},
    {"a repeated id replaces", R"(<t><card name="a" v="31"/><card name="b" v="31"/></t>)",
     "31:b.png 31/31"},
    {"non-numbers read as atoi (v2 0 gives way to the back)",
     R"(<t><card name="a" v="7x" v2="z"/></t>)", "7:a.png 7/0"},
    {"an extra attribute is ignored", R"(<t><card colour="red" name="a" v="31"/></t>)",
     "31:a.png 31/31"},
    {"missing name", R"(<t><card v="31"/></t>)", "31:.png 31/31"},
    {"other tags are ignored", R"(<t><deck name="d" v="5"/><card name="a" v="6"/></t>)",
     "6:a.png 6/6"},
    {"built-in ids are replaced by the backs", R"(<t><card name="x" v="0" v2="1000"/></t>)", ""},
    {"ill-formed", R"(<t><card name="a" v="31"></t>)", ""},
};

TEST_F(CardLoader, ReadsEachTableOfTheCases) {
  // Counting from 21 gives each case a file of its own, 21.io, 22.io and so on, away from the game
  // numbers of the fixture tables.
  int game = 20;
  for (const XmlCase& c : kTables) {
    setGame(++game);
    writeFile(std::to_string(game) + ".io", cardFile(c.xml));
    layer_->loadData();
    EXPECT_EQ(describe(layer_->table()), c.entries) << c.name;
    EXPECT_TRUE(hasBacks(layer_->table())) << c.name;
  }
}

TEST_F(CardLoader, BadFilesGiveBacksOnly) {
  const std::string table = cardFile(R"(<t><card name="a" v="31"/></t>)");
  // Bytes 16 to 19 are the last four of the 20-byte header and hold the length of the text.
  std::string overLong = table;
  overLong[19] = '\x7f';  // the length claims far more than the file holds
  std::string hugeLength = table;
  hugeLength[16] = '\xff';  // top bit set
  const struct {
    const char* name;
    std::string bytes;
    bool write;
  } cases[] = {
      {"missing", "", false},
      {"empty", "", true},
      {"short of a header", table.substr(0, 19), true},
      {"a header and no text", table.substr(0, 20), true},
      {"length beyond the text", overLong, true},
      {"length with its top bit", hugeLength, true},
      {"text cut inside a block", table.substr(0, table.size() - 3), true},
  };
  int game = 40;
  for (const auto& c : cases) {
    setGame(++game);
    if (c.write) writeFile(std::to_string(game) + ".io", c.bytes);
    layer_->loadData();
    EXPECT_EQ(describe(layer_->table()), "") << c.name;
    EXPECT_TRUE(hasBacks(layer_->table())) << c.name;
    // The game counts as loaded even though its file failed. Without this mark createCard would
    // try the same file again for each card.
    EXPECT_EQ(layer_->getLoadedGameId(), game) << c.name;
  }
}

// Below 20 bytes there is no header and decipher gives no value at all. From there on it gives
// whole 8-byte blocks only: a prefix of 45 bytes leaves 25 after the header and yields 24
// characters.
TEST(CardTableFile, EveryShorterPrefixFailsCleanlyAndTheWholeFileReads) {
  const std::string xml = R"(<t><card name="a" v="31" v2="141"/></t>)";
  const std::string file = cardFile(xml);
  for (size_t n = 0; n < file.size(); ++n) {
    auto plain = CardTable::decipher(std::string_view(file).substr(0, n));
    if (n < CardTable::kHeaderSize) {
      EXPECT_FALSE(plain) << n;
      continue;
    }
    ASSERT_TRUE(plain) << n;
    EXPECT_EQ(plain->size(), (n - CardTable::kHeaderSize) / 8 * 8) << n;
    EXPECT_EQ(*plain, xml.substr(0, plain->size())) << n;
    CardTable table;
    // A cut text is not well-formed, and parse then leaves the table empty. The backs are added by
    // the loader, not by parse.
    EXPECT_FALSE(table.parse(*plain)) << n;
    EXPECT_TRUE(table.empty()) << n;
  }
  auto whole = CardTable::decipher(file);
  ASSERT_TRUE(whole);
  // The 39 characters fill seven bytes of their fifth block, so this also shows that the padding
  // is cut off.
  EXPECT_EQ(*whole, xml);
}

TEST_F(CardLoader, TrailingBytesAfterTheBlocksAreIgnored) {
  setGame(30);
  writeFile("30.io", cardFile(R"(<t><card name="a" v="31"/></t>)") + "xyz");
  layer_->loadData();
  EXPECT_EQ(describe(layer_->table()), "31:a.png 31/31");
}

TEST_F(CardLoader, FixtureTablesHaveEveryCardAndTheirSecondKeys) {
  for (int game : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
    setGame(game);
    layer_->loadData();
    const CardTable& table = layer_->table();
    const bool twosHigh = game == 0 || game == 2 || game == 7;
    // There are 52 cards by first id, four more ids for the aces, four for the twos where they
    // rank high, and two backs: 62 or 58 in all.
    EXPECT_EQ(table.size(), 52u + 4 + (twosHigh ? 4 : 0) + 2) << game;
    ASSERT_NE(table.find(11), nullptr) << game;
    // Both ids lead to the same entry object, not to two equal ones.
    EXPECT_EQ(table.find(11), table.find(141)) << game;
    EXPECT_EQ(table.find(11)->name, "card_1_1.png");
    EXPECT_EQ(table.find(133)->v2, 133);
    EXPECT_EQ(table.find(150) != nullptr, twosHigh) << game;
  }
}

TEST_F(CardLoader, CommittedTableStillDeciphersAndMatchesTheGenerator) {
  auto fixed = engine::FileUtils::readFile(std::string(VEXMORA_FIXTURES_DIR) + "/card_table_0.io");
  auto built = engine::FileUtils::readFile(std::string(VEXMORA_BUNDLE_DIR) + "/data.bundle/0.io");
  ASSERT_TRUE(fixed && built);
  // A cipher changed in the same way on both sides would still pass a round trip, but it would no
  // longer match these committed bytes.
  EXPECT_EQ(*fixed, *built) << "the generator's cipher or table changed";
  auto xml = CardTable::decipher(*fixed);
  ASSERT_TRUE(xml);
  EXPECT_EQ(xml->substr(0, 55), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cards game=\"0\">");
  CardTable table;
  ASSERT_TRUE(table.parse(*xml));
  // The text went through parse alone, so the two backs are not counted: 52 + 4 + 4.
  EXPECT_EQ(table.size(), 60u);
  EXPECT_EQ(table.find(150)->name, "card_2_0.png");
}

TEST_F(CardLoader, TheSessionKeyIsNeverTouched) {
  env_.manager().setKey("session-key-1234");
  const auto before = env_.manager().keyWords();
  layer_->loadData();
  // This guards the next check: if no table had been deciphered, unchanged key words would prove
  // nothing.
  ASSERT_FALSE(describe(layer_->table()).empty());
  EXPECT_EQ(env_.manager().keyWords(), before);
}

TEST_F(CardLoader, ReadsOncePerGameAndAgainOnAGameChange) {
  setGame(60);
  writeFile("60.io", cardFile(R"(<t><card name="a" v="31"/></t>)"));
  // Creating a card loads the table when the current game is not the loaded one. The rewritten
  // file below goes unseen because the game stays 60.
  layer_->createCard(31);
  writeFile("60.io", cardFile(R"(<t><card name="b" v="32"/></t>)"));
  layer_->createCard(31);
  EXPECT_EQ(describe(layer_->table()), "31:a.png 31/31");
  setGame(61);  // missing: backs, and not read again per card
  layer_->createCard(31);
  // The file arrives too late: game 61 already counts as loaded, so card 33 finds only the backs.
  writeFile("61.io", cardFile(R"(<t><card name="c" v="33"/></t>)"));
  Card* card = layer_->createCard(33);
  EXPECT_EQ(describe(layer_->table()), "");
  EXPECT_EQ(card->getImageName(), "bc.png");
  // Only the last table is kept, so going back to 60 reads its file afresh and finds the second
  // text.
  setGame(60);
  layer_->createCard(32);
  EXPECT_EQ(describe(layer_->table()), "32:b.png 32/32");
}

TEST_F(CardLoader, FrameAfterAReloadStepsNoCard) {
  Card* card = layer_->createCard(11);
  layer_->update(0.02f);  // the load's own skipped frame
  card->startMove(card->getPosition() + engine::Vec2(100, 0));
  setGame(1);
  layer_->createCard(12);  // reloads
  // The update after a load steps no card, so the glide stands still for one frame and goes on in
  // the next.
  const engine::Vec2 before = card->getPosition();
  layer_->update(0.02f);
  EXPECT_EQ(card->getPosition(), before);
  layer_->update(0.02f);
  EXPECT_NE(card->getPosition(), before);
}

TEST_F(CardLoader, CardsKeepTheirEntryAcrossAReload) {
  Card* card = layer_->createCard(11);
  CardConfig* entry = card->getConfig();
  setGame(1);
  layer_->loadData();
  // The card still holds the old entry, so its address cannot have been reused and comparing the
  // pointers is sound.
  EXPECT_NE(layer_->findConfig(11), entry);
  EXPECT_EQ(card->getConfig()->name, "card_1_1.png");  // still alive, held by the card
}

class CardPool : public cardstest::CardsTest {};

TEST_F(CardPool, CreateShowsTheEntryAndIdsOutsideTheTableShowTheBack) {
  layer_->setCenter({300, 200});
  Card* card = layer_->createCard(11);
  EXPECT_EQ(card->getImageName(), "card_1_1.png");
  EXPECT_EQ(card->getID(), 11);
  EXPECT_EQ(card->getKey(), 11);
  EXPECT_EQ(card->getKey2(), 141);
  EXPECT_EQ(card->getPosition(), engine::Vec2(300, 200));
  EXPECT_EQ(card->getParent(), layer_);

  Card* pokerBack = layer_->createCard(1000);
  EXPECT_EQ(pokerBack->getImageName(), "pk_bc.png");
  // The id 1000 only selects the image here; the card itself reports 0.
  EXPECT_EQ(pokerBack->getID(), 0);

  Card* unknown = layer_->createCard(77);
  EXPECT_EQ(unknown->getImageName(), "bc.png");
  EXPECT_EQ(unknown->getKey(), 0);
  EXPECT_EQ(layer_->getActiveCards().size(), 3u);
}

TEST_F(CardPool, AGivenBackCardIsReusedWithoutATrace) {
  test::FrameDriver frames;
  Card* card = layer_->createCard(11);
  card->setType(1);
  card->setRotation(30);
  card->setColor({10, 20, 30});
  card->setOpacity(100);
  card->addAction(engine::DelayTime::create(5), Card::kTagFlip);
  card->startMove({500, 500});
  layer_->removeCard(card);
  // A second entry in the pool would let two later createCard calls hand out the same sprite.
  layer_->removeCard(card);  // again: nothing
  EXPECT_EQ(layer_->getPool().size(), 1u);
  EXPECT_TRUE(layer_->getActiveCards().empty());
  EXPECT_FALSE(card->isMoving());
  EXPECT_TRUE(card->getActionSet()->empty());
  // Engine frames run here to show that nothing left on the card makes it visible again.
  frames.runFor(0.2f);
  EXPECT_FALSE(card->isVisible());

  Card* again = layer_->createCard(12);
  ASSERT_EQ(again, card);
  EXPECT_TRUE(layer_->getPool().empty());
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(again->getRotation(), 0);
  EXPECT_EQ(again->getColor(), engine::Color3::white());
  EXPECT_EQ(again->getOpacity(), 255);
  EXPECT_EQ(again->getType(), 0);
  // The overlay made by setType(1) stays with the reused card and is only hidden, so the pointer
  // is not null here.
  EXPECT_FALSE(again->getOverlay()->isVisible());
  EXPECT_EQ(again->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(again->getKey(), 12);
  EXPECT_EQ(again->getImageName(), "card_1_2.png");
}

TEST_F(CardPool, TheListFormGivesBackEveryCardAndEmptiesTheList) {
  std::vector<Card*> cards = {layer_->createCard(11), layer_->createCard(12)};
  layer_->removeCard(cards);
  // Emptying the caller's list keeps it from holding cards that the pool may hand out again.
  EXPECT_TRUE(cards.empty());
  EXPECT_EQ(layer_->getPool().size(), 2u);
}

// The newest layer takes over as the instance. A layer that goes away clears it only while it is
// still the one named, and nothing puts the older layer_ back once third is gone.
TEST_F(CardPool, TheInstanceIsClearedOnlyByTheLayerItNames) {
  EXPECT_EQ(CardLayer::getInstance(), layer_);
  CardLayer* second = CardLayer::create();
  second->retain();
  CardLayer* third = CardLayer::create();
  third->retain();
  second->release();
  EXPECT_EQ(CardLayer::getInstance(), third);
  third->release();
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(CardLayer::getInstance(), nullptr);
}

}  // namespace
