/*
 * Turns the table's money events into pot, seat and label changes. installPotHooks puts the
 * handlers into BoardHooks and SeatHooks. For a money packet, onAddMoney lets planMoneyMove choose
 * the kind, then chips are gathered into the centre pot, paid out of it to a seat, or a coin flies
 * between seats. The centre pot and the last stake shown are kept in the screen's TablePots, while
 * seat pots are reached through their Player.
 */
#include "table/pots/pot_hooks.h"

#include "core/config/format_string.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/text/money_format.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "table/board/board_screen.h"
#include "table/pots/bet_pot.h"
#include "table/pots/money_move.h"
#include "table/pots/table_pots.h"
#include "table/results/result_text.h"
#include "table/seats/seat_hooks.h"
#include "ui/builders/node_builders.h"

namespace {

constexpr int kPotZ = 99;
constexpr int kCoinZ = 64;
constexpr float kCoinSeconds = 0.75f;
constexpr float kMoveDelay = 0.5f;
constexpr int kStakeText = 251;
constexpr int kStakeDigits = 7;
constexpr float kStakeFont = 45;
constexpr int kStakeZ = 520;

void dispatchDelay(float seconds) {
  if (SuperManager* manager = SuperManager::getInstance()) manager->setDispatchDelay(seconds);
}

// a + b, or nothing (and a trace line) when the sum does not fit 64 bits.
bool sum(long long a, long long b, long long& out, const char* what) {
  // The builtin stores the wrapped result in out even on overflow, so a caller must not use out
  // after a false return.
  if (!__builtin_add_overflow(a, b, &out)) return true;
  trace::emit("table",
              std::string(what) + " overflows: " + std::to_string(a) + " + " + std::to_string(b));
  return false;
}

// Adds money to what the seat's pot already shows, with the chips coming from the player. On
// overflow the pot keeps its amount and gets no chips.
void addSeatBet(BoardScreen&, Player* player, long long money) {
  BetPot* pot = player ? player->getPot() : nullptr;
  long long amount = 0;
  if (pot && sum(pot->getAmount(), money, amount, "seat bet")) pot->setBet(amount, player);
}

// The centre pot is made on the first call and reused later, when only its position and amount
// change. total replaces the old amount and is not added to it.
void showCentrePot(BoardScreen& screen, const engine::Vec2& position, long long total) {
  TablePots* pots = TablePots::of(&screen);
  BetPot* centre = pots->getCentre();
  if (!centre) {
    centre = BetPot::create(pots, false);
    screen.addChild(centre, kPotZ);
    pots->setCentre(centre);
  }
  centre->setPosition(position);
  centre->setBet(total, static_cast<engine::Node*>(nullptr));
}

// The pot is a child of the screen and not of the player, so position is in the screen's space.
void createPot(BoardScreen& screen, Player* player, const engine::Vec2& position, bool left) {
  if (!player) return;
  BetPot* pot = BetPot::create(TablePots::of(&screen), left);
  pot->setPosition(position);
  screen.addChild(pot, kPotZ);
  player->setPot(pot);
}

void resetPots(BoardScreen& screen) {
  for (auto& [id, seat] : screen.getSeats()) {
    if (BetPot* pot = seat->getPot()) pot->reset();
  }
  if (BetPot* centre = TablePots::of(&screen)->getCentre()) centre->reset();
}

void collectIntoCentre(BoardScreen& screen, Player* src, bool fromAll, long long desAmount) {
  TablePots* pots = TablePots::of(&screen);
  BetPot* centre = pots->getCentre();
  // Checked before the first moveChip, which would empty the seat pots and leave their chips in
  // flight with no pot to collect them.
  if (!centre) {
    trace::emit("table", "money to the centre of a table without a centre pot");
    return;
  }
  std::vector<std::vector<int>> lists;
  if (fromAll) {
    for (auto& [id, seat] : screen.getSeats()) {
      if (BetPot* pot = seat->getPot()) pot->moveChip(lists);
    }
  } else if (src && src->getPot()) {
    src->getPot()->moveChip(lists);
  }
  // No giving pot had chips, so the centre keeps its amount and neither delay nor sound follows.
  if (lists.empty()) return;
  long long amount = 0;
  // On overflow the chips are still collected, since they have already left their pots. The
  // centre's former amount replaces the wrapped value that sum left in amount.
  if (!sum(centre->getAmount(), desAmount, amount, "centre pot")) amount = centre->getAmount();
  centre->setBet(amount, lists);
  dispatchDelay(kMoveDelay);
  screen.requestSound("collect_chip", "", false);
}

// srcAmount is added to the centre pot, so a payout comes as a negative number: 500 with -200
// leaves 300. desAmount goes to the seat separately and is not derived from it.
void payFromCentre(BoardScreen& screen, Player* des, long long srcAmount, long long desAmount,
                   bool add) {
  BetPot* centre = TablePots::of(&screen)->getCentre();
  if (centre && des) centre->sendMoneyTo(des->getPosition(), srcAmount);
  if (des) des->modifyMoney(desAmount, kMoveDelay, add, true);
  screen.requestSound("collect_chip", "", false);
  dispatchDelay(kMoveDelay);
}

}  // namespace

bool onAddMoney(BoardScreen& screen, Packet* packet) {
  if (!packet) return true;
  const std::string desName = packet->getString("des");
  const std::string srcName = packet->getString("src");
  const MoneyMovePlan plan =
      planMoneyMove(packet->getInt("moneytype"), screen.getMoneyType(), desName, srcName);
  // Decided before the hints and amounts are read, so a move in another money type leaves only a
  // trace line.
  if (plan.kind == MoneyMoveKind::kIgnore) {
    trace::emit("table", "money move of money type " + std::to_string(packet->getInt("moneytype")) +
                             " on a table of " + std::to_string(screen.getMoneyType()) +
                             " ignored");
    return true;
  }
  // Names such as "dealer" or "all" need not match a seat, so either pointer may be null and the
  // code below checks before using it.
  Player* des = screen.getPlayer(desName);
  Player* src = screen.getPlayer(srcName);
  screen.hint(packet->getString("srchint"), src);
  screen.hint(packet->getString("deshint"), des);
  const long long desAmount = packet->getInt64("desmount");
  const long long srcAmount = packet->getInt64("srcmount");
  const bool add = packet->getInt("add") != 0;
  switch (plan.kind) {
    case MoneyMoveKind::kToCentre:
      collectIntoCentre(screen, src, plan.fromAll, desAmount);
      break;
    case MoneyMoveKind::kFromCentre:
      payFromCentre(screen, des, srcAmount, desAmount, add);
      break;
    default:
      flyGold(screen, src, des, srcAmount, desAmount, add);
      screen.requestSound("collect_chip", "", false);
      break;
  }
  return true;
}

// Both amounts are passed on as given; nothing is negated for src. kCoinSeconds serves both des's
// money change and the coin's flight, which keeps the two in step.
void flyGold(BoardScreen& screen, Player* src, Player* des, long long srcAmount,
             long long desAmount, bool add) {
  if (src) src->modifyMoney(srcAmount, 0, add, true);
  if (!des) return;
  des->modifyMoney(desAmount, kCoinSeconds, add, true);
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  const engine::Vec2 start =
      src ? src->getPosition() : engine::Vec2(visible.width / 2, visible.height / 2);
  // Built without a parent so that it can be added to the screen at kCoinZ.
  engine::Sprite* coin = addSprite(nullptr, GameManager::getInstance()->getMoneyIcon(), start);
  screen.addChild(coin, kCoinZ);
  coin->runAction(engine::Sequence::create(
      engine::Ease::sineOut(engine::MoveTo::create(kCoinSeconds, des->getPosition())),
      engine::RemoveSelf::create()));
}

void setStake(BoardScreen& screen, long long stake) {
  TablePots* pots = TablePots::of(&screen);
  // This refers to the value inside TablePots, so pots->setStake has to come last. Stored earlier,
  // the new stake would make shown filled on the first call too, and the notice would appear for
  // it.
  const std::optional<long long>& shown = pots->getStake();
  if (shown && *shown == stake) return;
  const std::string text = formatMoney(stake, kStakeDigits);
  engine::Label* label = screen.getMoneyLabel();
  if (shown) {
    engine::Node* notice = createText(formatString(kStakeText, text), 0, kStakeFont, false);
    notice->setPosition(screen.getTableCentre());
    notice->setScale(4);
    screen.addChild(notice, kStakeZ);
    // Without a money label the notice has no icon to move to and fades out at the table centre.
    const engine::Vec2 icon = label ? label->getPosition() : screen.getTableCentre();
    // Two sequences run side by side. Shrinking for 0.25 s and waiting 0.75 s equals the 1 s delay
    // of the second, so the 0.3 s move and the fade coincide and the notice is removed at 1.3 s. A
    // change to one needs the same change in the other.
    notice->runAction(engine::Sequence::create(
        engine::Ease::sineIn(engine::ScaleTo::create(0.25f, 1)), engine::DelayTime::create(0.75f),
        engine::Ease::sineIn(engine::MoveTo::create(0.3f, icon))));
    notice->runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
  }
  if (label) label->setString(text);
  pots->setStake(stake);
}

void installPotHooks() {
  BoardHooks& hooks = BoardHooks::get();
  hooks.setBet = setStake;
  hooks.onAddMoney = onAddMoney;
  hooks.addSeatBet = addSeatBet;
  hooks.showCentrePot = showCentrePot;
  hooks.createPot = createPot;
  hooks.resetPots = resetPots;
  // Here bet is the pot's whole amount, unlike in addSeatBet, which adds to it.
  SeatHooks::get().setPotBet = [](BetPot* pot, long long bet) {
    if (pot) pot->setBet(bet, static_cast<engine::Node*>(nullptr));
  };
}
