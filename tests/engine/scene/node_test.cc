/*
 * Checks the base node: its geometry, child order, inherited colour and opacity, life-cycle hooks,
 * drawing order and ownership. Geometry tests compare results with hand-computed values.
 * Life-cycle and drawing tests build trees of probes that append to one string, so that a single
 * comparison covers both which hooks ran and in what order. The fixture checks after each test
 * that no object outlives it.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/object.h"
#include "engine/scene/render_context.h"

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Nodes are created autoreleased, and the pool is drained only in TearDown unless a test does so
// itself. Raw pointers therefore stay valid through a test, even after a node has been removed
// from its parent.
class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override { baseline_ = engine::Object::liveCount(); }
  void TearDown() override {
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Object::liveCount(), baseline_);
  }
  int baseline_ = 0;
};

// Rotations go through floating-point trigonometry, so the rectangles are compared with a
// tolerance.
void expectRect(const Rect& actual, const Rect& expected, const std::string& label) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << label;
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << label;
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << label;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << label;
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleRotation) {
  struct Case {
    const char* label;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY;
    float rotation, rotationY;
    Rect box;
  };
  // Content 100 x 50 in every case.
  const Case cases[] = {
      {"plain", {10, 20}, {0, 0}, false, 1, 1, 0, 0, {10, 20, 100, 50}},
      {"centre anchor", {10, 20}, {0.5f, 0.5f}, false, 1, 1, 0, 0, {-40, -5, 100, 50}},
      {"anchor ignored", {10, 20}, {0.5f, 0.5f}, true, 1, 1, 0, 0, {10, 20, 100, 50}},
      {"scaled about anchor", {0, 0}, {0.5f, 0.5f}, false, 2, 0.5f, 0, 0, {-100, -12.5f, 200, 25}},
      {"mirrored", {0, 0}, {0, 0}, false, -1, 1, 0, 0, {-100, 0, 100, 50}},
      {"quarter turn", {0, 0}, {0, 0}, false, 1, 1, 90, 0, {0, -100, 50, 100}},
      {"turned about centre", {0, 0}, {0.5f, 0.5f}, false, 1, 1, 90, 0, {-25, -50, 50, 100}},
      {"edge-on about Y", {0, 0}, {0.5f, 0}, false, 1, 1, 0, 90, {0, 0, 0, 50}},
      {"half turn about Y", {0, 0}, {0, 0}, false, 1, 1, 0, 60, {0, 0, 50, 50}},
  };
  for (const Case& c : cases) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    node->setRotationY(c.rotationY);
    expectRect(node->getBoundingBox(), c.box, c.label);
  }
}

TEST_F(NodeTest, WorldTransformsComposeThroughAncestors) {
  Node* root = Node::create();
  Node* mid = Node::create();
  Node* leaf = Node::create();
  root->addChild(mid);
  mid->addChild(leaf);
  root->setPosition(100, 100);
  root->setScale(2);
  mid->setPosition(10, 0);
  mid->setRotation(90);
  leaf->setPosition(5, 0);

  Vec2 world = leaf->convertToWorldSpace(Vec2(1, 0));
  // leaf (1,0) -> mid (6,0) -> turned clockwise (0,-6) -> root (10,-6) -> scaled (20,-12) + 100
  EXPECT_NEAR(world.x, 120, 1e-4);
  EXPECT_NEAR(world.y, 88, 1e-4);
  Vec2 local = leaf->convertToNodeSpace(world);
  EXPECT_NEAR(local.x, 1, 1e-4);
  EXPECT_NEAR(local.y, 0, 1e-4);

  leaf->setContentSize(Size(4, 2));
  leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
  // The AR variants measure from the anchor point, here (2,1) in a 4 x 2 node. Going to world
  // space and back must return to the same point.
  Vec2 ar = leaf->convertToNodeSpaceAR(leaf->convertToWorldSpaceAR(Vec2(0, 0)));
  EXPECT_NEAR(ar.x, 0, 1e-4);
  EXPECT_NEAR(ar.y, 0, 1e-4);
}

TEST_F(NodeTest, ChildrenOrderByZThenArrival) {
  Node* parent = Node::create();
  auto add = [&](int z, const char* name) {
    Node* child = Node::create();
    parent->addChild(child, z, name);
    return child;
  };
  // Equal z values keep the order of adding, so a, c and e stay in sequence between b at -1 and d
  // at 2.
  add(0, "a");
  Node* b = add(-1, "b");
  add(0, "c");
  add(2, "d");
  add(0, "e");
  auto order = [&] {
    std::string names;
    for (Node* child : parent->getChildren()) names += child->getName();
    return names;
  };
  EXPECT_EQ(order(), "baced");
  // Changing z counts as a new arrival: b goes after the other z-0 children.
  b->setLocalZOrder(0);
  EXPECT_EQ(order(), "acebd");
  // Setting the z it already has still counts as a new arrival, so a moves behind b.
  parent->getChildByName("a")->setLocalZOrder(0);
  EXPECT_EQ(order(), "cebad");
}

TEST_F(NodeTest, CascadingColourAndOpacity) {
  Node* root = Node::create();
  Node* mid = Node::create();
  Node* leaf = Node::create();
  root->addChild(mid);
  mid->addChild(leaf);
  root->setOpacity(128);
  mid->setOpacity(128);
  leaf->setOpacity(255);
  root->setColor(engine::Color3(255, 0, 128));

  struct Case {
    bool rootCascades, midCascades;
    uint8_t leafOpacity;
  };
  // Opacity is multiplied down the tree as long as the flag of each parent on the way is set. With
  // both set, 128 * 128 / 255 is about 64.
  const Case cases[] = {
      {false, false, 255},
      {false, true, 128},  // mid's own value only: root does not cascade into mid
      {true, false, 255},  // mid does not pass anything on
      {true, true, 64},
  };
  for (const Case& c : cases) {
    root->setCascadeOpacityEnabled(c.rootCascades);
    mid->setCascadeOpacityEnabled(c.midCascades);
    EXPECT_EQ(leaf->getDisplayedOpacity(), c.leafOpacity) << c.rootCascades << c.midCascades;
    // Cascading affects only the displayed value; the node's own setting is kept.
    EXPECT_EQ(leaf->getOpacity(), 255);
  }
  root->setCascadeColorEnabled(true);
  mid->setCascadeColorEnabled(true);
  leaf->setColor(engine::Color3(128, 255, 255));
  // Colour is multiplied per channel: 128 * 255, 255 * 0 and 255 * 128, each over 255. The middle
  // node has no colour set and changes nothing.
  EXPECT_EQ(leaf->getDisplayedColor(), engine::Color3(128, 0, 128));
}

// Records hooks into a shared log; a hook can run an extra step once.
struct Probe : Node {
  // The log belongs to the test; probes only keep a pointer to it, and those of one tree share it.
  static Probe* make(std::string* log, const std::string& name) {
    auto* probe = engine::createAutoreleased<Probe>();
    probe->log = log;
    probe->setName(name);
    return probe;
  }
  void onEnter() override {
    Node::onEnter();
    *log += "+" + getName();
    // The exchange empties the member before the call, so the step cannot run a second time if it
    // causes this hook to be entered again.
    if (onEnterExtra) std::exchange(onEnterExtra, nullptr)();
  }
  void onEnterTransitionDidFinish() override {
    Node::onEnterTransitionDidFinish();
    *log += "*" + getName();
  }
  void onExit() override {
    // The base call comes first here too. It passes the event on to the children, so their entries
    // stand before this node's own.
    Node::onExit();
    *log += "-" + getName();
    if (onExitExtra) std::exchange(onExitExtra, nullptr)();
  }
  void cleanup() override {
    Node::cleanup();
    *log += "~" + getName();
  }
  void draw(engine::RenderContext&, const AffineTransform&) override { *log += getName(); }
  void beforeVisitChildren(engine::RenderContext&, const AffineTransform&) override {
    *log += "<";
    // Runs after the opening mark but before any child is visited or this node is drawn, so a step
    // can change the tree in the middle of a walk.
    if (onVisitExtra) std::exchange(onVisitExtra, nullptr)();
  }
  void afterVisitChildren(engine::RenderContext&, const AffineTransform&) override { *log += ">"; }
  std::string* log = nullptr;
  std::function<void()> onEnterExtra, onExitExtra, onVisitExtra;
};

TEST_F(NodeTest, EnterExitAndCleanupPropagateInOrder) {
  std::string log;
  Probe* root = Probe::make(&log, "r");
  Probe* a = Probe::make(&log, "a");
  Probe* b = Probe::make(&log, "b");
  root->addChild(a);
  a->addChild(b);
  // The tree is entered by hand, without a director, so the test holds the root itself and must
  // pair this with onExit and release.
  root->retain();
  root->onEnter();
  root->onEnterTransitionDidFinish();
  // Overrides log after the base, so children report before their parents.
  EXPECT_EQ(log, "+b+a+r*b*a*r");
  EXPECT_TRUE(b->isRunning());

  log.clear();
  Probe* late = Probe::make(&log, "n");
  a->addChild(late);  // a running parent enters the child at once
  // The parent has already finished its transition, so the newcomer receives both events straight
  // away.
  EXPECT_EQ(log, "+n*n");

  log.clear();
  a->removeFromParentAndCleanup(true);
  // The whole subtree exits first, and only then is it cleaned up, children before parents in both
  // passes.
  EXPECT_EQ(log, "-b-n-a~b~n~a");
  EXPECT_FALSE(b->isRunning());
  EXPECT_EQ(root->getChildrenCount(), 0u);
  root->onExit();
  root->release();
}

TEST_F(NodeTest, HooksMayChangeTheTreeWhileItIsWalked) {
  std::string log;
  Probe* root = Probe::make(&log, "r");
  Probe* a = Probe::make(&log, "a");
  Probe* b = Probe::make(&log, "b");
  root->addChild(a);
  root->addChild(b);
  // a's enter removes its sibling b, which then must not enter; a's exit adds a new child.
  a->onEnterExtra = [&] { root->removeChild(b); };
  root->retain();
  root->onEnter();
  // There is no exit entry for b, because it was cleaned up without having entered.
  EXPECT_EQ(log, "+a~b+r");
  EXPECT_FALSE(b->isRunning());

  log.clear();
  // The exit step removes a itself while the root is still walking its children. The log must show
  // a single exit for a, then its cleanup, then the root's exit.
  a->onExitExtra = [&] { root->removeAllChildren(); };
  root->onExit();
  EXPECT_EQ(log, "-a~a-r");

  // A visit hook that removes every child of the node being visited.
  Probe* c = Probe::make(&log, "c");
  Probe* d = Probe::make(&log, "d");
  // The root has exited by now, so adding these children triggers no enter hooks. The z values put
  // c before the root's own drawing and d after it.
  root->addChild(c, -1);
  root->addChild(d, 1);
  log.clear();
  engine::RenderContext context;
  c->onVisitExtra = [&] { root->removeAllChildren(); };
  root->visit(context, AffineTransform::identity());
  // d was removed (and cleaned up) before its turn and is not visited.
  EXPECT_EQ(log, "<<~c~dc>r>");
  root->release();
}

TEST_F(NodeTest, VisitDrawsNegativeZThenSelfThenRestAndSkipsHidden) {
  std::string log;
  Probe* root = Probe::make(&log, "r");
  root->addChild(Probe::make(&log, "x"), 1);
  root->addChild(Probe::make(&log, "y"), -2);
  root->addChild(Probe::make(&log, "z"), 0);
  Probe* hidden = Probe::make(&log, "h");
  hidden->addChild(Probe::make(&log, "k"));
  hidden->setVisible(false);
  root->addChild(hidden, -1);
  engine::RenderContext context;
  root->visit(context, AffineTransform::identity());
  // The outer marks belong to the root. Its own drawing falls between y at z -2 and z at z 0, and
  // the hidden node leaves no trace.
  EXPECT_EQ(log, "<<y>r<z><x>>");
  // Counts r, y, z and x; neither the hidden node nor its child is counted.
  EXPECT_EQ(context.visitedNodes(), 4);
  // The search covers direct children only, and k is one level further down.
  EXPECT_FALSE(root->getChildByName("k"));
  // The child itself is still visible; its hidden parent decides the answer.
  EXPECT_FALSE(hidden->getChildren()[0]->isVisibleInHierarchy());
}

TEST_F(NodeTest, ReparentingAndCyclesAreSafe) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  a->addChild(c, 0, 7);
  // Adding a node that already has a parent takes it out of the old one first, so it is in one
  // child list at a time.
  b->addChild(c);  // moved, keeps its tag
  EXPECT_EQ(c->getParent(), b);
  EXPECT_EQ(a->getChildrenCount(), 0u);
  EXPECT_EQ(b->getChildByTag(7), c);
  // Accepting this would make the two nodes own each other, and neither could be released.
  c->addChild(b);  // b is c's parent: refused
  EXPECT_EQ(b->getParent(), nullptr);
  c->addChild(c);
  EXPECT_EQ(c->getChildrenCount(), 0u);
  // A null child is ignored and leaves the list unchanged.
  a->addChild(nullptr);
  EXPECT_EQ(a->getChildrenCount(), 0u);
}

TEST_F(NodeTest, TreeAndUserObjectReleasedWithTheRoot) {
  Node* root = Node::create();
  root->retain();
  for (int i = 0; i < 10; ++i) {
    Node* child = Node::create();
    child->setUserObject(Node::create());
    child->addChild(Node::create());
    root->addChild(child, i % 3, i);
  }
  // Drops the pool's references, so that from here on only the retained root and the tree's own
  // links keep the objects alive.
  engine::AutoreleasePool::current().drain();
  // Ten rounds of a child, its user object and a grandchild make 30, plus the root.
  EXPECT_EQ(engine::Object::liveCount(), baseline_ + 31);
  root->release();
  // No drain is needed in between: releasing the root frees the whole tree at once.
  EXPECT_EQ(engine::Object::liveCount(), baseline_);
}

}  // namespace
