#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace engine {
class Node;
}

// The host's player for --play GAME: between frames it looks at the current screen and touches
// it as a person would. Home: the game's cell. Rooms: the first table shown (top left). Table:
// the ready button while not ready, on each own turn the first action button (slot 0, once the
// server's suggestion has raised the cards), and after the first hand the back key, which
// leaves for the room list; there it stops. Each touch is traced ("autopilot ...").
class Autopilot {
 public:
  explicit Autopilot(int game) : game_(game) {}

  // After each frame: dt is the frame's time.
  void step(float dt);
  bool done() const { return stage_ == Stage::kDone; }

  // A person waits this long after a thing appears before touching it.
  static constexpr float kReaction = 0.6f;

 private:
  enum class Stage { kHome, kRooms, kTable, kLeaving, kDone };

  // Touches the node's centre: down now, up on the next step.
  void tap(const engine::Node& node, const std::string& what);
  // Drags from `from` by `by` over the next steps (down, move, up).
  void swipe(engine::Vec2 from, engine::Vec2 by);
  // True once the same target has been seen for kReaction seconds in a row.
  bool ready(const void* target, float dt);
  void onHome(float dt);
  void onRooms(float dt);
  void onTable(float dt);
  void onLeaving(float dt);

  int game_ = 0;
  Stage stage_ = Stage::kHome;
  const void* target_ = nullptr;
  float seen_ = 0;
  std::optional<engine::Vec2> pendingUp_;
  std::vector<engine::Vec2> pendingMoves_;  // a swipe's later points, one a step, before its up
  bool played_ = false;                     // a turn of the table was played
};
