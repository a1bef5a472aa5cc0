#pragma once

#include <functional>
#include <string>

#include "engine/math/geometry.h"

namespace engine {
class Node;
}  // namespace engine
class BetPot;
class Player;

// What a seat asks of table parts built later (the bet pots, the hint bubbles). Until one is
// filled in, its default writes a trace line and does nothing.
struct SeatHooks {
  // The pot of a seat shows the player's own bet.
  std::function<void(BetPot* pot, long long bet)> setPotBet;
  // A hidden hint bubble for a seat at `position` on the table (z-order 128); null when none.
  std::function<engine::Node*(Player* seat, engine::Node* table, const engine::Vec2& position)>
      createHint;
  // Appends a text to a seat's hint bubble.
  std::function<void(engine::Node* bubble, const std::string& text)> appendHint;

  static SeatHooks& get();
  // Back to the tracing defaults.
  static void reset();
};
