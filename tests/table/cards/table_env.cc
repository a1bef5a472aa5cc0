/*
 * Builds a running card table for tests: a card file for several games on the search path, a card
 * layer in a scene, hands on that layer and cards to put in them. Construction comes first,
 * because it creates the layer that the hands, the cards and the frame steps all go through. A
 * test then seats a hand, deals into it and steps time forward. What the hand reports lands in the
 * listener's log, and the state of its cards can be read back as text.
 */
#include "tests/table/cards/table_env.h"

#include <fstream>
#include <sstream>

#include "engine/platform/file_utils.h"
#include "table/cards/card.h"
#include "tests/table/cards/card_notation.h"
#include "tests/table/cards/cards_env.h"

namespace cardtest {

namespace {

std::string joinedNames(const std::vector<Card*>& cards) {
  std::string out;
  for (const Card* card : cards) {
    if (!out.empty()) out += ' ';
    out += card->getKey() == 0 ? "-" : nameOf(card->getKey());
  }
  return out;
}

}  // namespace

std::string standardTableXml() {
  std::string xml = "<cards>";
  for (int rank = 3; rank <= 15; ++rank) {
    for (int suit = 1; suit <= 4; ++suit) {
      int v = rank * 10 + suit;
      xml += "<card name=\"c" + std::to_string(v) + "\" v=\"" + std::to_string(v) + "\"";
      // Rank 15 in suit 4 gets v 154 and v2 (15 - 13) * 10 + 4 = 24; ranks below 14 carry no v2 at
      // all.
      if (rank >= 14) xml += " v2=\"" + std::to_string((rank - 13) * 10 + suit) + "\"";
      xml += "/>";
    }
  }
  return xml + "</cards>";
}

bool RecordingListener::onFireCard(std::vector<Card*> cards, bool) {
  log.push_back("fire " + joinedNames(cards));
  return takeFire;
}

bool RecordingListener::onCardClicked(Card* card) {
  log.push_back("click " + joinedNames({card}));
  return takeClick;
}

TableEnv::TableEnv(int game) {
  manager.manager().setGameId(game);
  std::string file = cardstest::cardFile(standardTableXml());
  for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
    // Each stream is a temporary that closes at the end of this statement, so the files are
    // complete before loadData runs below.
    std::ofstream(manager.dir.file(std::to_string(id) + ".io"), std::ios::binary) << file;
  }
  engine::FileUtils::getInstance().addSearchPath(manager.dir.path(), true);
  layer = CardLayer::create();
  scene.root->addChild(layer, 12);
  layer->loadData();
}

TableEnv::~TableEnv() = default;

CardGroup* TableEnv::seat(int side, engine::Vec2 position, bool large) {
  CardGroup* hand = CardGroup::create();
  hand->setCardLayer(layer);
  hand->setListener(&listener);
  scene.root->addChild(hand);
  hand->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_CENTER, side, position, 1);
  if (large) hand->switchMode(true);
  hand->reset();
  return hand;
}

CardGroup* TableEnv::ownHand(float width) {
  CardGroup* hand = seat(0, engine::Vec2(640, 140), true);
  hand->setWidth(width);
  scene.root->addTouch(hand, 24);
  return hand;
}

std::vector<Card*> TableEnv::cards(const std::string& names, int pos, int group) {
  std::vector<Card*> out;
  std::istringstream in(names);
  for (std::string name; in >> name;) {
    // The star has to come off before keyOf sees the name, so that "3s*" is looked up as "3s".
    bool faceDown = name.back() == '*';
    if (faceDown) name.pop_back();
    int id = name == "-" ? 0 : keyOf(name);
    Card* card = layer->createCard(id);
    if (faceDown) layer->setImage(card, 0);  // the back, keys kept
    card->setPos(static_cast<char>(pos));
    card->setGroup(static_cast<char>(group));
    card->setView(true);
    // A back has id 0 and stays unflipped like a starred card, so show prints it as "-*".
    card->setFlip(id != 0 && !faceDown);
    out.push_back(card);
  }
  return out;
}

void TableEnv::deal(CardGroup* hand, const std::string& names, int pos, int group) {
  hand->setNeedSet(true);
  hand->addCard(cards(names, pos, group));
  hand->setNeedSet(false);
  settle();
}

void TableEnv::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    scene.frames.step();
    // The layer gets the same dt as the scene frame just stepped, which keeps the two in time.
    layer->update(scene.frames.dt());
  }
}

void TableEnv::settle(float seconds) {
  // Sixty frames count as a second, so the default 1.5 gives 90 steps; a part of a frame is
  // dropped.
  step(static_cast<int>(seconds * 60));
}

std::string TableEnv::show(const std::vector<Card*>& cards) {
  std::string out;
  for (const Card* card : cards) {
    if (!out.empty()) out += ' ';
    out += card->getKey() == 0 ? "-" : nameOf(card->getKey());
    if (card->isRaised()) out += '^';
    if (!card->isVisible()) out += '~';
    if (!card->getFlip()) out += '*';
  }
  return out;
}

}  // namespace cardtest
