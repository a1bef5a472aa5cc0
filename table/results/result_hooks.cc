/*
 * Shows each player's result and tidies the table when a game ends. onFinish takes one user's
 * packet, updates the seat, shows the remaining cards and the result text, then plays the sound
 * and voice that decideResultCue picks. showTextOn does the text animation and, for a win, starts
 * the seat's effect; it is also offered as a hook of its own. onEndgame resets the seats, their
 * pots and the clock.
 */
#include "table/results/result_hooks.h"

#include <cstdio>
#include <random>

#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "table/board/board_screen.h"
#include "table/cards/card_group.h"
#include "table/clock/clock.h"
#include "table/pots/bet_pot.h"
#include "table/results/result_rules.h"
#include "table/results/result_text.h"
#include "table/seats/effect_node.h"
#include "ui/label/font_manager.h"

namespace {

constexpr int kLieng = 8;
constexpr int kPoker = 9;
constexpr int kXpStyle = 6;
constexpr float kResultFont = 30;
constexpr int kResultZ = 50;
constexpr float kResultTilt = -15;
constexpr float kResultOffset = 35;

// Seeded on first use and returned by reference, so seedResultRandom and the later draws work on
// the same generator.
std::mt19937& resultRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

// The star burst and gold light of a winning seat.
void showWinEffect(Player* player) {
  EffectNode* effect = player->getEffectNode();
  if (!effect) return;
  // Star level 3 gives "sao3t.png"; 32 bytes are enough for the digits of any int.
  char image[32];
  std::snprintf(image, sizeof image, "sao%dt.png", player->getStarLevel());
  effect->setImage(image);
  effect->start(true);
  effect->showLight();
}

}  // namespace

void seedResultRandom(unsigned seed) {
  resultRandom().seed(seed);
}

void showTextOn(BoardScreen&, Player* player, const std::string& raw, int type) {
  // onFinish passes text that has already been through resultText, so a change to that function
  // must allow for being applied twice.
  const std::string text = resultText(raw);
  if (!player || text.empty()) return;
  engine::Node* node = createText(text, type, kResultFont, true);
  player->addEffect(node);
  // The z-order can be set only after addEffect, and only if that gave the node a parent.
  if (node->getParent()) node->getParent()->reorderChild(node, kResultZ);
  node->setRotation(kResultTilt);
  const bool me = BoardScreen::isMe(player->getUserName());
  // The text sits to the left of the seat; the vertical offset has the opposite sign for the
  // user's own seat.
  node->setPosition(player->getPosition() +
                    engine::Vec2(entry::scalef(-kResultOffset),
                                 entry::scalef(me ? kResultOffset : -kResultOffset)));
  node->setCascadeOpacityEnabled(true);
  node->setOpacity(180);
  engine::IntervalAction* entry = nullptr;
  // A losing text grows from 0.8 to 1.1 with a bounce, while the others shrink from 1.5 to 1.
  if (type == kWinTypeLose) {
    node->setScale(0.8f);
    entry = engine::Spawn::create(engine::Ease::bounceOut(engine::ScaleTo::create(0.75f, 1.1f)),
                                  engine::FadeIn::create(0.65f));
  } else {
    node->setScale(1.5f);
    entry = engine::Spawn::create(engine::Ease::sineOut(engine::ScaleTo::create(0.75f, 1.0f)),
                                  engine::FadeIn::create(0.75f));
    if (type == kWinTypeWin) {
      // The player runs this action itself, so a strong reference in the callback would form a
      // cycle. The 0.75 s delay matches the text's entry, so the effect starts once the text has
      // settled.
      engine::WeakRef<Player> seat = player;
      player->runAction(engine::Sequence::create(engine::DelayTime::create(0.75f),
                                                 engine::CallFunc::create([seat] {
                                                   if (Player* p = seat.get()) showWinEffect(p);
                                                 })));
    }
  }
  // Entry, pause and shrinking take 0.75 + 1.5 + 0.5 = 2.75 s, after which this sequence leaves
  // the node at scale 0.75.
  node->runAction(
      engine::Sequence::create(entry, engine::DelayTime::create(1.5f),
                               engine::Spawn::create(engine::ScaleTo::create(0.5f, 0.75f),
                                                     engine::FadeTo::create(0.25f, 200))));
}

void onFinish(BoardScreen& screen, Packet* packet) {
  if (!packet) return;
  const std::string user = packet->getString("username");
  Player* player = screen.getPlayer(user);
  if (!player) {
    trace::emit("table", "result for a user not seated: " + user);
    return;
  }
  player->setSignal(-1);
  // Only a boss outside battle gets state 1; every other player goes to 0.
  player->setState(player->isBoss() && !screen.isBattle() ? 1 : 0);
  const bool me = BoardScreen::isMe(user);
  const std::string remain = packet->getString("remain");
  const int game = screen.gameId();
  // In the games kLieng and kPoker the user's own remaining cards are not shown, but those of
  // other players are.
  if (!remain.empty() && player->getCard() && !(me && (game == kLieng || game == kPoker))) {
    player->getCard()->showRemainCard(remain);
  }
  const long long xp = packet->getInt64("xp");
  if (xp != 0) player->onAddMoney(FontManager::getInstance().createMoney(xp, kXpStyle, "xp"));
  const std::string text = resultText(packet->getString("windes"));
  // An empty result text ends the handling here, so no sound or voice is played either.
  if (text.empty()) return;
  // A missing field reads as -1, and the same value decides both the text type and the cue.
  const int best = packet->getInt("best", -1);
  showTextOn(screen, player, text, winTypeFromBest(best));
  const ResultCue cue = decideResultCue(best, screen.seatedCount(), me, resultRandom());
  if (!cue.sound.empty()) screen.requestSound(cue.sound, user, true);
  if (cue.voice >= 0) callHook(BoardHooks::get().playVoice, "voice", screen, player, cue.voice);
}

void onEndgame(BoardScreen& screen, Packet* packet) {
  // A null packet gives an empty name, which matters only for the tip and menu; seats, pots and
  // clock are still reset.
  const std::string user = packet ? packet->getString("username") : "";
  if (Player* player = screen.getPlayer(user)) {
    player->clearTip();
    if (BoardScreen::isMe(user)) screen.clearMenu();
  }
  for (auto& [id, seat] : screen.getSeats()) {
    if (seat->isLive()) seat->setState(0);
    // Every seat's pot is reset, even when the seat is not live. The centre pot is not touched
    // here.
    if (BetPot* pot = seat->getPot()) pot->reset();
  }
  if (Clock* clock = screen.getClock()) clock->hide();
}

void installResultHooks() {
  BoardHooks& hooks = BoardHooks::get();
  hooks.onFinish = onFinish;
  hooks.onEndgame = onEndgame;
  hooks.showTextOn = [](BoardScreen& screen, Player* player, const std::string& text, int type) {
    showTextOn(screen, player, text, type);
  };
}
