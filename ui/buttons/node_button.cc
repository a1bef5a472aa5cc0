/*
 * Creates a plain node as a button; effects stay off until setHasEffect turns them on.
 */
#include "ui/buttons/node_button.h"

NodeButton* NodeButton::create() {
  return engine::createAutoreleased<NodeButton>();
}

bool NodeButton::init() {
  if (!Node::init()) return false;
  setCascadeColorEnabled(true);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return true;
}
