/*
 * Turns a test's gestures into immediate calls on the director's touch feed. The variants that
 * take world points convert them with toScreen() and then go through the screen-point ones, so
 * every down, move and up also updates last_.
 */
#include "tests/support/input_driver.h"

#include "engine/base/director.h"
#include "engine/input/event.h"
#include "engine/scene/node.h"

namespace test {
namespace {

engine::TouchFeed& feed() {
  return engine::Director::getInstance().touchFeed();
}

}  // namespace

void InputDriver::touchDown(float x, float y, int id) {
  last_ = engine::Vec2(x, y);
  feed().touchesBegan({{id, last_}});
}

void InputDriver::touchMove(float x, float y, int id) {
  last_ = engine::Vec2(x, y);
  feed().touchesMoved({{id, last_}});
}

void InputDriver::touchUp(float x, float y, int id) {
  last_ = engine::Vec2(x, y);
  feed().touchesEnded({{id, last_}});
}

void InputDriver::touchCancel(int id) {
  // A cancel has no position of its own and reports the last point sent. That point is shared by
  // all ids, so with two fingers it may be the other one's.
  feed().touchesCancelled({{id, last_}});
}

void InputDriver::tap(float x, float y, int id) {
  touchDown(x, y, id);
  // Lets the program run one frame with the finger held, as it would between a real press and
  // release.
  frames_.step();
  touchUp(x, y, id);
}

void InputDriver::backKey() {
  feed().keyPressed(engine::kKeyBack);
  feed().keyReleased(engine::kKeyBack);
}

engine::Vec2 InputDriver::toScreen(engine::Vec2 world) {
  return engine::Director::getInstance().worldToScreen(world);
}

engine::Vec2 InputDriver::centreOf(const engine::Node& node) {
  // The centre is taken in the node's own space, so a 100 by 40 box gives (50, 20) before
  // conversion to world space.
  const engine::Size& size = node.getContentSize();
  return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void InputDriver::touchDownAt(engine::Vec2 world, int id) {
  engine::Vec2 p = toScreen(world);
  touchDown(p.x, p.y, id);
}

void InputDriver::touchMoveTo(engine::Vec2 world, int id) {
  engine::Vec2 p = toScreen(world);
  touchMove(p.x, p.y, id);
}

void InputDriver::touchUpAt(engine::Vec2 world, int id) {
  engine::Vec2 p = toScreen(world);
  touchUp(p.x, p.y, id);
}

void InputDriver::tapAt(engine::Vec2 world, int id) {
  // Converted once, so the release lands where the press did even if the scene moves during the
  // frame between.
  engine::Vec2 p = toScreen(world);
  tap(p.x, p.y, id);
}

void InputDriver::tapNode(const engine::Node& node, int id) {
  tapAt(centreOf(node), id);
}

}  // namespace test
