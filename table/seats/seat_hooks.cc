/*
 * Supplies the one shared set of seat hooks, built with tracing defaults on the first call of get.
 * reset assigns into that same object, so a reference taken earlier stays valid and sees the
 * defaults again.
 */
#include "table/seats/seat_hooks.h"

#include "core/trace/trace.h"

namespace {

SeatHooks tracingHooks() {
  SeatHooks hooks;
  hooks.setPotBet = [](BetPot*, long long bet) {
    trace::emit("seat", "pot bet " + std::to_string(bet) + " waits for the bet pots");
  };
  hooks.createHint = [](Player*, engine::Node*, const engine::Vec2&) -> engine::Node* {
    trace::emit("seat", "hint bubble waits for the bubbles");
    return nullptr;
  };
  hooks.appendHint = [](engine::Node*, const std::string& text) {
    trace::emit("seat", "hint waits for the bubbles: " + text);
  };
  return hooks;
}

}  // namespace

SeatHooks& SeatHooks::get() {
  static SeatHooks hooks = tracingHooks();
  return hooks;
}

void SeatHooks::reset() {
  get() = tracingHooks();
}
