#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/trace/trace.h"
#include "engine/math/geometry.h"

class BoardScreen;
class Packet;
class Player;

// What the table screen asks of its parts that are built later: pots and money moves, results,
// chat and gifts, the invite list, the option popups, Xoc Dia, voice lines. An empty hook is a
// part not built yet: calling it traces "table <name> not built yet" and gives the fallback,
// so the table runs (without that part) and the trace shows what was asked. The parts fill in
// their hooks at start-up. Main thread only.
struct BoardHooks {
  // --- chips, pots and money moves
  // The stake: the join reply's "bmoney", command 41's "bet".
  std::function<void(BoardScreen&, long long stake)> setBet;
  // Command 16 (true: handled).
  std::function<bool(BoardScreen&, Packet*)> onAddMoney;
  // Command 59: the player's pot shows its value + money.
  std::function<void(BoardScreen&, Player*, long long money)> addSeatBet;
  // Set-up: the centre pot at `position` showing `total` (hidden and reset when total is 0).
  std::function<void(BoardScreen&, const engine::Vec2& position, long long total)> showCentrePot;
  // A new seat's pot at `position`, left-sided or not.
  std::function<void(BoardScreen&, Player*, const engine::Vec2& position, bool left)> createPot;
  // Every pot emptied (the table's reset).
  std::function<void(BoardScreen&)> resetPots;
  // --- end of hand and results
  std::function<void(BoardScreen&, Packet*)> onEndgame;  // command 6
  std::function<void(BoardScreen&, Packet*)> onFinish;   // command 17
  std::function<void(BoardScreen&, Player*, const std::string& text, int winType)> showTextOn;
  // --- chat, emotions and gifts
  // Commands 27 and 148; false when the line was skipped (the tail does not run).
  std::function<bool(BoardScreen&, Packet*)> onChat;
  std::function<void(BoardScreen&, Packet*)> onGift;  // command 152
  std::function<void(BoardScreen&, int seatId)> showGiftLayer;
  // The gift layer hides when it is open on that seat (or on none).
  std::function<void(BoardScreen&, int seatId)> hideGiftLayer;
  // The back key: an open gift layer hides (true), else false.
  std::function<bool(BoardScreen&)> closeGiftLayer;
  // --- invite list, option popups, the option menu
  std::function<void(BoardScreen&, Packet*)> onInviteList;  // command 116
  std::function<void(BoardScreen&)> hideChoice;             // command 102
  std::function<void(BoardScreen&)> showOptionMenu;         // the settings button
  std::function<void(BoardScreen&)> showChat;               // the chat button
  // --- voice lines
  std::function<void(BoardScreen&, Player*, int category)> playVoice;
  // --- Xoc Dia (game 12)
  // A command seen first by Xoc Dia; true sends it straight to the tail.
  std::function<bool(BoardScreen&, int id, Packet*)> notifyCommand;
  std::function<void(BoardScreen&, int id, Packet*)> cleanCommand;
  std::function<void(BoardScreen&)> startAnimation;
  std::function<void(BoardScreen&, Packet*)> setupXocdia;
  std::function<void(BoardScreen&)> createXocDiaData;
  std::function<void(BoardScreen&)> resetXocDia;
  std::function<void(BoardScreen&, const std::string& user)> onRemove;

  static BoardHooks& get();
  // Every hook empty again.
  static void reset();
};

// Runs the hook, or traces "table <name> not built yet" and gives the fallback (callHookOr)
// or nothing (callHook).
template <typename Result, typename Hook, typename... Args>
Result callHookOr(const Hook& hook, const char* name, Result fallback, Args&&... args) {
  if (hook) return hook(std::forward<Args>(args)...);
  trace::emit("table", std::string(name) + " not built yet");
  return fallback;
}

template <typename Hook, typename... Args>
void callHook(const Hook& hook, const char* name, Args&&... args) {
  if (hook) {
    hook(std::forward<Args>(args)...);
    return;
  }
  trace::emit("table", std::string(name) + " not built yet");
}
