#pragma once

#include "engine/math/geometry.h"
#include "tests/support/frame_driver.h"

namespace engine {
class Node;
}

namespace test {

// Drives the program like a person, between frames: touches in screen units (frame pixels from
// the top-left corner, as the platform reports them) and the back key. Each call delivers at
// once through the director's touch feed; tap() lets one frame pass between down and up.
class InputDriver {
 public:
  explicit InputDriver(FrameDriver& frames) : frames_(frames) {}

  void touchDown(float x, float y, int id = 0);
  void touchMove(float x, float y, int id = 0);
  void touchUp(float x, float y, int id = 0);
  void touchCancel(int id = 0);
  void tap(float x, float y, int id = 0);
  // Press and release of the back key.
  void backKey();

  // Screen point of a world point, and the same operations aimed at world points or at the
  // centre of a node's box on screen.
  static engine::Vec2 toScreen(engine::Vec2 world);
  static engine::Vec2 centreOf(const engine::Node& node);
  void touchDownAt(engine::Vec2 world, int id = 0);
  void touchMoveTo(engine::Vec2 world, int id = 0);
  void touchUpAt(engine::Vec2 world, int id = 0);
  void tapAt(engine::Vec2 world, int id = 0);
  void tapNode(const engine::Node& node, int id = 0);

 private:
  FrameDriver& frames_;
  engine::Vec2 last_;
};

}  // namespace test
