/*
 * Shows one pot: a plate with its amount and a pile of chips beside it. The table's ledger, shared
 * through TablePots, decides which chips the pot holds and returns flights; this class turns them
 * into sprite positions and actions. A change updates the label, asks the ledger for flights and
 * hands them to play, which places a chip at once or sends it through flyChip. Chips the ledger
 * has freed are hidden before new flights start, so that a chip taken again is not hidden
 * afterwards. Methods fetch the table anew and skip the ledger work when it is gone.
 */
#include "table/pots/bet_pot.h"

#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "core/text/money_format.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "table/common/nine_slice.h"
#include "table/pots/table_pots.h"
#include "ui/builders/node_builders.h"

namespace {

constexpr const char* IMG_MONEY_BG = "money_bg.png";
constexpr float kPlateWidth = 120;
constexpr float kPlateHeight = 32;
constexpr float kLabelX = 10;
constexpr float kFontSize = 25;
constexpr int kLabelDigits = 5;

}  // namespace

BetPot* BetPot::create(TablePots* table, bool left) {
  return engine::createAutoreleased<BetPot>(table, left);
}

bool BetPot::init(TablePots* table, bool left) {
  if (!table || !engine::Node::init()) return false;
  table_ = table;
  left_ = left;
  potId_ = table->ledger().addPot();
  engine::NineSliceSprite* plate = createNineSlice(IMG_MONEY_BG);
  plate->setPreferredSize(engine::Size(entry::scalef(kPlateWidth), entry::scalef(kPlateHeight)));
  addChild(plate);
  // Mirrors the layout: a left pot has its icon at -kChipX and its label at +10, a right pot the
  // reverse. The icon shares its spot with slot 0 of the pile.
  const float side = left ? 1.0f : -1.0f;
  label_ = addLabel(this, engine::Vec2(entry::scalef(kLabelX * side), 0), engine::Vec2(0.5f, 0.5f),
                    "", "fonts/RobotoSlab-Regular.ttf", 0xFFFFFF, entry::scalef(kFontSize));
  addSprite(this, GameManager::getInstance()->getMoneyIcon(),
            engine::Vec2(entry::scalef(-kChipX * side), 0));
  setVisible(false);
  return true;
}

long long BetPot::getAmount() const {
  TablePots* table = table_.get();
  return table ? table->ledger().amount(potId_) : 0;
}

// Counts from the pot's own position, because the chip sprites come from the table and are not
// added to this node. Slot 2 lies two kChipStep above slot 0.
engine::Vec2 BetPot::stackPosition(int slot) const {
  const float x = left_ ? -kChipX : kChipX;
  return getPosition() + engine::Vec2(entry::scalef(x), entry::scalef(slot * kChipStep));
}

// Also writes the amount to the ledger, so label and ledger agree. Zero or less hides the whole
// pot and is stored as 0.
void BetPot::updateLabel(long long amount) {
  setVisible(amount > 0);
  if (label_) label_->setString(amount > 0 ? formatMoney(amount, kLabelDigits) : "");
  if (TablePots* table = table_.get()) table->ledger().setAmount(potId_, amount > 0 ? amount : 0);
}

void BetPot::hideFreed() {
  TablePots* table = table_.get();
  if (!table) return;
  // The freed list belongs to the whole ledger, not to this pot, and running actions are stopped
  // so that a pending Show cannot bring a chip back.
  for (int id : table->ledger().takeFreed()) {
    if (engine::Sprite* chip = table->chip(id)) {
      chip->stopAllActions();
      chip->setVisible(false);
    }
  }
}

void BetPot::reset() {
  if (TablePots* table = table_.get()) table->ledger().reset(potId_);
  hideFreed();
  updateLabel(0);
}

void BetPot::removeMoreChip() {
  TablePots* table = table_.get();
  if (!table) return;
  table->ledger().removeMoreChip(potId_);
  hideFreed();
  const std::vector<int>& chips = table->ledger().chips(potId_);
  // The remaining chips are put straight onto their slots, ending flights under way, so that the
  // next ones land on a settled pile.
  for (size_t i = 0; i < chips.size(); ++i) {
    engine::Sprite* chip = table->chip(chips[i]);
    if (!chip) continue;
    chip->stopAllActions();
    chip->setPosition(stackPosition(static_cast<int>(i)));
    chip->setLocalZOrder(TablePots::kChipZ + static_cast<int>(i));
  }
}

void BetPot::setBet(long long amount, engine::Node* from) {
  TablePots* table = table_.get();
  if (!table) return;
  updateLabel(amount);
  if (amount <= 0) {
    reset();
    return;
  }
  // The pile is settled first when chips fly in from a node or when the pot has none; a plain
  // change of amount leaves running flights alone.
  if (from || table->ledger().chips(potId_).empty()) removeMoreChip();
  const engine::Vec2 start = from ? from->getPosition() : engine::Vec2();
  play(table->ledger().setBet(potId_, amount, from != nullptr), engine::Vec2(),
       from ? &start : nullptr);
}

void BetPot::setBet(long long amount, const std::vector<std::vector<int>>& lists) {
  TablePots* table = table_.get();
  if (!table) return;
  updateLabel(amount);
  removeMoreChip();
  // Read after removeMoreChip, so it is the height just above the settled pile: with three chips
  // left, the point equals slot 3.
  const float base = entry::scalef(table->ledger().chips(potId_).size() * kChipStep);
  const engine::Vec2 point =
      getPosition() + engine::Vec2(entry::scalef(left_ ? -kChipX : kChipX), base);
  play(table->ledger().collect(potId_, amount, lists), point, nullptr);
}

bool BetPot::moveChip(std::vector<std::vector<int>>& lists) {
  TablePots* table = table_.get();
  if (!table || table->ledger().chips(potId_).empty()) return false;
  // Hands the chip ids over in the form that the list version of setBet takes. The sprites stay
  // where they are, while the label and plate disappear.
  lists.push_back(table->ledger().moveChip(potId_));
  updateLabel(0);
  return true;
}

void BetPot::sendMoneyTo(const engine::Vec2& target, long long amount) {
  TablePots* table = table_.get();
  if (!table) return;
  const std::vector<ChipLedger::Flight> flights = table->ledger().sendMoneyTo(potId_, amount);
  // The remaining amount is read back from the ledger after the payout, not worked out here.
  updateLabel(table->ledger().amount(potId_));
  hideFreed();
  play(flights, target, nullptr);
}

void BetPot::play(const std::vector<ChipLedger::Flight>& flights, const engine::Vec2& target,
                  const engine::Vec2* from) {
  TablePots* table = table_.get();
  if (!table) return;
  hideFreed();
  for (const ChipLedger::Flight& flight : flights) {
    engine::Sprite* chip = table->chip(flight.chip);
    if (!chip) continue;
    // A slot of 0 or more means a place in this pot's pile; a negative one means the caller's
    // target.
    const engine::Vec2 end = flight.slot >= 0 ? stackPosition(flight.slot) : target;
    // A fresh chip needs a starting place: the given node first, else its start slot. With neither
    // it appears at its end without flying. Other chips fly from where they are now.
    if (flight.fresh) {
      chip->stopAllActions();
      chip->setOpacity(255);
      chip->setVisible(false);
      if (from) {
        chip->setPosition(*from);
      } else if (flight.start >= 0) {
        chip->setPosition(stackPosition(flight.start));
      } else {
        // Placed on its place and shown at once.
        chip->setLocalZOrder(TablePots::kChipZ + flight.order);
        chip->setPosition(end);
        chip->setVisible(true);
        continue;
      }
    }
    flyChip(flight.chip, end, flight.delay, flight.fade, kFlightSeconds, flight.order);
  }
}

void BetPot::flyChip(int id, const engine::Vec2& target, float delay, bool fade, float duration,
                     int order) {
  TablePots* table = table_.get();
  engine::Sprite* chip = table ? table->chip(id) : nullptr;
  if (!chip) return;
  // An earlier flight must end first, or two moves would pull at the same sprite. The opacity is
  // restored because a stopped fade may have left the chip half transparent.
  chip->stopAllActions();
  chip->setOpacity(255);
  chip->setLocalZOrder(TablePots::kChipZ + order);
  std::vector<engine::IntervalAction*> steps{
      engine::DelayTime::create(delay), engine::Show::create(),
      engine::Ease::sineOut(engine::MoveTo::create(duration, target))};
  if (fade) {
    // The flight may outlast the table object, so the callback holds it weakly and tests it on
    // landing.
    engine::WeakRef<TablePots> owner = table;
    steps.push_back(engine::CallFunc::create([owner, id] {
      TablePots* pots = owner.get();
      if (!pots) return;
      pots->ledger().land(id);
      for (int freed : pots->ledger().takeFreed()) {
        if (engine::Sprite* sprite = pots->chip(freed)) sprite->setVisible(false);
      }
    }));
    // The fade runs beside the move and fills its last quarter. With a delay of 0.2 and a duration
    // of 0.4 it starts at 0.5 and ends at 0.6, together with the move.
    chip->runAction(engine::Spawn::create(
        engine::Sequence::create(steps),
        engine::Sequence::create(engine::DelayTime::create(delay + duration * 0.75f),
                                 engine::FadeOut::create(duration * 0.25f))));
    return;
  }
  chip->runAction(engine::Sequence::create(steps));
}
