/*
 * Supplies the scroll tests with nodes that log touches, adapters that make rows and pages, and
 * scripted finger gestures. A gesture enters through the input, and a probe it reaches appends
 * marks to a log the test reads afterwards. Adapters and logs are held by plain pointer, so they
 * must outlive the nodes that use them.
 */
#include "tests/ui/scroll/scroll_test_util.h"

#include "engine/input/touch.h"

namespace scrolltest {

Probe* Probe::create(std::string name, std::vector<std::string>* log, engine::Size size) {
  auto* probe = engine::createAutoreleased<Probe>();
  probe->name_ = std::move(name);
  probe->log_ = log;
  probe->setContentSize(size);
  return probe;
}

bool Probe::onTouchBegan(engine::Touch* touch) {
  // The bounding box is in the parent's coordinates, so the touch is converted to that space
  // before the hit test.
  const engine::Vec2 at =
      getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
  if (!isVisible() || !getBoundingBox().containsPoint(at)) return false;
  log_->push_back(name_ + "+");
  return true;
}

void Probe::onTouchMoved(engine::Touch*) {
  // Consecutive moves leave one mark, so expected logs don't depend on how many moves a gesture
  // has.
  if (log_->empty() || log_->back() != name_ + "~") log_->push_back(name_ + "~");
}

void Probe::onTouchEnded(engine::Touch*) {
  log_->push_back(name_ + "-");
}

void Probe::onTouchCancelled(engine::Touch*) {
  log_->push_back(name_ + "x");
}

engine::Node* RowAdapter::getItem(int index, engine::Node* reuse) {
  if (reuse && !ignoreReuse) {
    ++reused;
    // A pooled node still carries the name of its former row.
    reuse->setName("row " + std::to_string(index));
    return reuse;
  }
  ++made;
  engine::Node* node = engine::Node::create();
  node->setContentSize(engine::Size(width, height));
  node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  node->setName("row " + std::to_string(index));
  return node;
}

engine::Node* PageAdapter::getPage(int index, engine::Node* reuse) {
  // The offered node is not used: each call makes a new page.
  Probe* page = Probe::create("p" + std::to_string(index), &log, size);
  page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return page;
}

void ScrollViewTest::SetUp() {
  UiTest::SetUp();
  screen_ = startScreen();
}

void ScrollViewTest::TearDown() {
  // The views go first: their adapters were locals of the test body.
  screen_->removeAllChildren();
  leaveScreen(screen_);
  screen_ = nullptr;
  UiTest::TearDown();
}

void ScrollViewTest::swipe(engine::Vec2 from, engine::Vec2 by, int steps) {
  input_.touchDownAt(from);
  engine::Vec2 at = from;
  for (int i = 0; i < steps; ++i) {
    frames_.step();
    at += by;
    input_.touchMoveTo(at);
  }
  input_.touchUpAt(at);
}

}  // namespace scrolltest
