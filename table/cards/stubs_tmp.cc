/*
 * Defines the card classes so that object lifetimes are handled, while many drawing, parsing and
 * layout calls return at once with empty, zero or null results. ActionSet holds a reference to
 * each action it is given, Card holds one to its ActionSet, and CardLayer publishes the latest
 * layer through a file-level pointer. Callers have to accept null cards, empty lists and a failed
 * parse as ordinary answers.
 */
#include "table/cards/action_set.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_info.h"
#include "table/cards/card_layer.h"
#include "table/cards/card_table.h"
#include "table/cards/seat_setup.h"

ActionSet* ActionSet::create(float duration) {
  return engine::createAutoreleased<ActionSet>(duration);
}
bool ActionSet::init(float duration) {
  setDuration(duration);
  return true;
}
ActionSet::~ActionSet() {
  remove(-1);
}
void ActionSet::startWithTarget(engine::Node* target) {
  IntervalAction::startWithTarget(target);
}
void ActionSet::step(float) {}
void ActionSet::update(float) {}
// Each entry carries a reference of its own together with the current pass_, so the action stays
// alive until remove gives that reference back.
void ActionSet::add(engine::Action* action) {
  action->retain();
  entries_.push_back({action, pass_});
}
// Drops every entry whatever number is passed; the destructor relies on this to balance the
// retains made in add.
void ActionSet::remove(int) {
  for (auto& e : entries_) e.action->release();
  entries_.clear();
}

Card* Card::create() {
  return engine::createAutoreleased<Card>();
}
bool Card::init() {
  actions_ = ActionSet::create(0);
  // create returns an autoreleased set, so without this retain it would be gone once the pool
  // drains; the destructor holds the matching release.
  actions_->retain();
  return Sprite::init();
}
Card::~Card() {
  if (actions_) actions_->release();
}
void Card::reset() {}
void Card::setType(int type) {
  type_ = type;
}
engine::Color3 Card::getColorFor(int) {
  return {};
}
void Card::startMove(const engine::Vec2& target) {
  target_ = target;
}
void Card::stand() {}
engine::Action* Card::addAction(engine::Action* action, int) {
  return action;
}
void Card::update(float) {}
void Card::setPosition(const engine::Vec2& position) {
  Sprite::setPosition(position);
}
Obj* Card::getCache() const {
  return cache_.get();
}
void Card::setCache(Obj* cache) {
  cache_ = cache;
}

// Both numbers are narrowed to 8 bits, so they have to lie in -128 to 127: a group of 200 would be
// stored as -56.
CardInfo::CardInfo(std::string_view, int p, int g)
    : pos(static_cast<int8_t>(p)), group(static_cast<int8_t>(g)) {}
std::vector<CardInfo> parseCard(std::string_view) {
  return {};
}
std::vector<std::string_view> splitCardText(std::string_view, char) {
  return {};
}
void mergeInfo(CardLayer*, Card*, const CardInfo&) {}

std::optional<std::string> CardTable::decipher(std::string_view) {
  return std::nullopt;
}
bool CardTable::parse(std::string_view) {
  return false;
}
void CardTable::addBuiltIns() {}
// Yields null for an unknown id; otherwise the pointer is borrowed, and the entry in the table
// stays its owner.
CardConfig* CardTable::find(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.get();
}
void CardTable::startElement(const std::string&, const engine::XmlAttributes&) {}

namespace {
CardLayer* instance = nullptr;
}
CardLayer* CardLayer::create() {
  return engine::createAutoreleased<CardLayer>();
}
CardLayer::CardLayer() {
  instance = this;
}
CardLayer::~CardLayer() {
  // A new layer may be built before the old one is destroyed. The check keeps the old destructor
  // from clearing the pointer to the new layer.
  if (instance == this) instance = nullptr;
}
CardLayer* CardLayer::getInstance() {
  return instance;
}
void CardLayer::loadData() {}
Card* CardLayer::createCard(int) {
  return nullptr;
}
void CardLayer::setImage(Card*, int) {}
void CardLayer::removeCard(Card*) {}
void CardLayer::removeCard(std::vector<Card*>& cards) {
  cards.clear();
}
void CardLayer::makeCard(const std::vector<CardInfo>&, std::vector<Card*>&) {}
void CardLayer::update(float) {}
void CardLayer::load(int) {}

CardGroup* CardGroup::create() {
  return engine::createAutoreleased<CardGroup>();
}
CardGroup::CardGroup() {}
CardGroup::~CardGroup() {}
void CardGroup::reset() {}
void CardGroup::setPosition(const engine::Vec2& position) {
  Node::setPosition(position);
}
void CardGroup::setup(CardType, CardAlign, int, const engine::Vec2&, int) {}
void CardGroup::switchMode(bool) {}
void CardGroup::relayout(int) {}
void CardGroup::relayoutAllCard() {}
std::vector<Card*>& CardGroup::getCard(int) {
  return hand_;
}
float CardGroup::getLayerIndex(int) const {
  return 0;
}
int CardGroup::getGroupCount(int) {
  return 1;
}
float CardGroup::addCard(const std::vector<Card*>&) {
  return 0;
}
void CardGroup::makeCard(const std::vector<CardInfo>&, std::vector<Card*>&) {}
void CardGroup::clearPendingCard() {}
void CardGroup::flipCard(Card*, float) {}
std::string CardGroup::toString(const std::vector<int>&) {
  return {};
}
std::vector<int> CardGroup::toIntArray(std::string_view) {
  return {};
}
int CardGroup::game() {
  return 0;
}
void CardGroup::dropEffects() {}

// Just the position is taken over; the other fields keep their defaults, such as side 0, direction
// 1 and canRandom true.
SeatCardSetup seatCardSetup(int, int, const engine::Vec2& position, float) {
  SeatCardSetup s;
  s.position = position;
  return s;
}
void setupCard(CardGroup*, const engine::Vec2&, int) {}
