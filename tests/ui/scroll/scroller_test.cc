#include "ui/scroll/scroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/render_context.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/scroll/scroll_test_util.h"

namespace {

using engine::Size;
using engine::Vec2;
using scrolltest::Probe;

// A view of 400 x 300 at (100, 100) on the screen, the finger starting in its middle.
constexpr Vec2 kViewAt(100, 100);
const Size kView(400, 300);
constexpr Vec2 kFinger(300, 250);

}  // namespace

VEXMORA_REGISTER_UI(kWidget, Scroller, [] { return Scroller::create(kView, 1000, true); });

namespace {

class ScrollerTest : public scrolltest::ScrollViewTest {
 protected:
  Scroller* addScroller(float length, bool vertical) {
    Scroller* view = Scroller::create(kView, length, vertical);
    view->setPosition(kViewAt);
    screen_->addTouchAndChild(view, 0);
    return view;
  }
};

// A fling decays by 0.9 a frame and stops below one unit: from a release speed v the content
// travels v (0.9 + 0.81 + ...) over the frames until the speed falls below 1, and rests in the
// frame after. Five drag steps of d units a frame sample a speed of d x 0.02 x 60 = 1.2 d.
TEST_F(ScrollerTest, FlingTravelsTheDistanceOfItsReleaseSpeed) {
  struct Case {
    bool vertical;
    float stepPerFrame;
    float releaseSpeed;
    int framesToRest;
    float distance;
  };
  const std::vector<Case> cases = {
      {true, 3, 3.6f, 14, 24.164f}, {true, 4, 4.8f, 16, 34.306f}, {true, 10, 12, 25, 99.385f},
      {true, 20, 24, 32, 207.759f}, {false, 10, 12, 25, 99.385f}, {false, 30, 36, 36, 315.89f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.vertical ? "vertical " : "horizontal ") << c.stepPerFrame);
    Scroller* view = addScroller(5000, c.vertical);
    // Up moves a vertical content up; left moves a horizontal one left: both raise the offset.
    const Vec2 step = c.vertical ? Vec2(0, c.stepPerFrame) : Vec2(-c.stepPerFrame, 0);
    swipe(kFinger, step, 5);
    EXPECT_NEAR(view->getCurrentOffset(), 5 * c.stepPerFrame, 1e-3);
    EXPECT_NEAR(view->getSpeed(), c.releaseSpeed, 0.02f);
    const float released = view->getCurrentOffset();
    EXPECT_EQ(framesUntilStopped(view), c.framesToRest);
    EXPECT_NEAR(view->getCurrentOffset() - released, c.distance, c.distance * 0.003f);
    screen_->removeChild(view);
  }
}

TEST_F(ScrollerTest, ContentFollowsTheFingerAndTrailsAThirdBeyondAnEnd) {
  Scroller* view = addScroller(1000, true);
  const Vec2 contentTop = view->getContent()->getPosition();
  input_.touchDownAt(kFinger);
  frames_.step();
  input_.touchMoveTo(kFinger + Vec2(0, 120));
  EXPECT_FLOAT_EQ(view->getCurrentOffset(), 120);
  EXPECT_FLOAT_EQ(view->getContent()->getPositionY(), contentTop.y + 120);
  input_.touchMoveTo(kFinger + Vec2(0, -90));
  EXPECT_FLOAT_EQ(view->getCurrentOffset(), -30);
  input_.touchUpAt(kFinger + Vec2(0, -90));
  EXPECT_FLOAT_EQ(view->getSpeed(), 0);

  // Back in at 30 % of the way a frame, snapping within a unit.
  EXPECT_EQ(framesUntilStopped(view), 11);
  EXPECT_FLOAT_EQ(view->getCurrentOffset(), 0);

  view->setCanOut(false);
  input_.touchDownAt(kFinger);
  frames_.step();
  input_.touchMoveTo(kFinger + Vec2(0, -90));
  EXPECT_FLOAT_EQ(view->getCurrentOffset(), 0);
  input_.touchUpAt(kFinger + Vec2(0, -90));
}

TEST_F(ScrollerTest, ANewTouchStopsAFlingWhereItIs) {
  Scroller* view = addScroller(5000, true);
  swipe(kFinger, Vec2(0, 20), 5);
  frames_.step(3);
  ASSERT_FALSE(view->isStopped());
  const float caught = view->getCurrentOffset();
  input_.touchDownAt(kFinger);
  frames_.step(5);
  EXPECT_FLOAT_EQ(view->getCurrentOffset(), caught);
  input_.touchUpAt(kFinger);
  frames_.step(30);
  EXPECT_FLOAT_EQ(view->getCurrentOffset(), caught);
  EXPECT_TRUE(view->isStopped());
}

// Caught in the bounce zone and let go, the content goes back to the end it left: it never
// moves further out, whatever the fling was doing.
TEST_F(ScrollerTest, AReleaseBeyondAnEndNeverCarriesTheFlingOn) {
  Scroller* view = addScroller(1000, true);  // range [0, 700]
  // A hard fling towards the far end runs into the bounce zone (a third of 300 = 100 deep).
  input_.touchDownAt(kFinger);
  for (int i = 1; i <= 5; ++i) {
    frames_.step();
    input_.touchMoveTo(kFinger + Vec2(0, 130.0f * static_cast<float>(i)));
  }
  input_.touchUpAt(kFinger + Vec2(0, 650));
  int frames = 0;
  while (view->getCurrentOffset() <= 700 && frames++ < 100) frames_.step();
  ASSERT_GT(view->getCurrentOffset(), 700);
  ASSERT_NE(view->getSpeed(), 0);

  // Caught out there, then released with a flick further out.
  input_.touchDownAt(kFinger);
  frames_.step();
  input_.touchMoveTo(kFinger + Vec2(0, 30));
  const float released = view->getCurrentOffset();
  input_.touchUpAt(kFinger + Vec2(0, 30));
  EXPECT_EQ(view->getSpeed(), 0);
  float last = released;
  for (int i = 0; i < 60 && !view->isStopped(); ++i) {
    frames_.step();
    EXPECT_LE(view->getCurrentOffset(), last);
    last = view->getCurrentOffset();
  }
  EXPECT_FLOAT_EQ(view->getCurrentOffset(), 700);
}

TEST_F(ScrollerTest, AnItemKeepsItsTouchWithinTheSlopAndLosesItBeyond) {
  std::vector<std::string> log;
  Scroller* view = addScroller(1000, true);
  Probe* row = Probe::create("row", &log, Size(400, 100));
  row->setPosition(0, 1000 - 200);  // 100 to 200 units below the content's top
  view->addContent(row);
  const Vec2 onRow = view->convertToWorldSpace(Vec2(200, 150));

  input_.touchDownAt(onRow);
  frames_.step();
  input_.touchMoveTo(onRow + Vec2(0, 40));
  EXPECT_EQ(log, (std::vector<std::string>{"row+", "row~"}));
  EXPECT_FLOAT_EQ(view->getCurrentOffset(), 40);
  input_.touchMoveTo(onRow + Vec2(0, 60));
  EXPECT_EQ(log.back(), "rowx");
  EXPECT_FLOAT_EQ(view->getCurrentOffset(), 60);
  input_.touchUpAt(onRow + Vec2(0, 60));
  EXPECT_EQ(log.back(), "rowx");
  framesUntilStopped(view);

  log.clear();
  view->setOffset(0, false);
  input_.tapAt(onRow);
  EXPECT_EQ(log, (std::vector<std::string>{"row+", "row-"}));

  // A touch outside the view reaches nobody.
  log.clear();
  input_.tapAt(Vec2(50, 50));
  EXPECT_TRUE(log.empty());
}

// A vertical view holding a horizontal one: the first clear movement picks the view that
// scrolls. When the inner view wins while the outer one rests beyond its end, the outer one
// still goes back in when the finger lifts.
TEST_F(ScrollerTest, NestedViewsOfOppositeAxesLetTheDominantDirectionDecide) {
  Scroller* outer = addScroller(1000, true);
  Scroller* inner = Scroller::create(Size(400, 100), 1200, false);
  inner->setPosition(0, 1000 - 200);
  outer->addContent(inner);
  const Vec2 onInner = outer->convertToWorldSpace(Vec2(200, 150));

  // Mostly vertical: the outer view scrolls, the inner one is cancelled.
  input_.touchDownAt(onInner);
  frames_.step();
  input_.touchMoveTo(onInner + Vec2(10, 30));
  EXPECT_FLOAT_EQ(outer->getCurrentOffset(), 0);  // undecided: the outer view waits
  input_.touchMoveTo(onInner + Vec2(10, 60));
  EXPECT_FLOAT_EQ(outer->getCurrentOffset(), 0);
  EXPECT_EQ(outer->getTouchRef(), nullptr);
  frames_.step();
  input_.touchMoveTo(onInner + Vec2(10, 80));
  EXPECT_FLOAT_EQ(outer->getCurrentOffset(), 80);
  input_.touchUpAt(onInner + Vec2(10, 80));
  framesUntilStopped(outer);
  framesUntilStopped(inner);
  EXPECT_FLOAT_EQ(inner->getCurrentOffset(), 0);  // its short pull went back

  // Mostly horizontal: the inner view scrolls and the outer one stays.
  outer->setOffset(0, false);
  inner->setOffset(0, false);
  input_.touchDownAt(onInner);
  frames_.step();
  input_.touchMoveTo(onInner + Vec2(-60, 10));
  frames_.step();
  input_.touchMoveTo(onInner + Vec2(-100, 20));
  EXPECT_FLOAT_EQ(outer->getCurrentOffset(), 0);
  EXPECT_FLOAT_EQ(inner->getCurrentOffset(), 100);
  input_.touchUpAt(onInner + Vec2(-100, 20));
  framesUntilStopped(inner);

  // The outer view pulled past its start, then the inner one takes the drag.
  outer->setOffset(0, false);
  const Vec2 offInner = outer->convertToWorldSpace(Vec2(50, 250));
  input_.touchDownAt(offInner);
  frames_.step();
  input_.touchMoveTo(offInner + Vec2(0, -60));
  input_.touchUpAt(offInner + Vec2(0, -60));
  frames_.step();
  ASSERT_LT(outer->getCurrentOffset(), 0);
  const Vec2 onInnerNow = outer->convertToWorldSpace(Vec2(200, 150));
  input_.touchDownAt(onInnerNow);
  const float caught = outer->getCurrentOffset();
  frames_.step();
  input_.touchMoveTo(onInnerNow + Vec2(-80, 0));
  EXPECT_FLOAT_EQ(outer->getCurrentOffset(), caught);
  input_.touchUpAt(onInnerNow + Vec2(-80, 0));
  framesUntilStopped(outer);
  EXPECT_FLOAT_EQ(outer->getCurrentOffset(), 0);
}

TEST_F(ScrollerTest, DetectClipFollowsWhetherTheContentCanMove) {
  struct Case {
    float length;
    bool canOut;
    bool clipable;
  };
  // The content must be more than 2 units longer than the view to clip on its own.
  const std::vector<Case> cases = {
      {1000, false, true}, {302, false, false}, {303, false, true}, {100, true, true}};
  for (const Case& c : cases) {
    Scroller* view = Scroller::create(kView, c.length, true);
    view->setCanOut(c.canOut);
    view->detectClip();
    EXPECT_EQ(view->getClipable(), c.clipable) << c.length;
    EXPECT_EQ(view->getCanOut(), c.clipable) << c.length;
  }
}

// Clipping is in screen space: the world origin and the size times every scale on the way up;
// a view inside another clips to the common part, and one entirely outside sets nothing.
TEST_F(ScrollerTest, ClipsToItsScreenRectangleIntersectedWithTheOuterClip) {
  engine::Ref<engine::Node> root = engine::Node::create();
  root->setScale(2);
  Scroller* outer = Scroller::create(Size(200, 100), 1000, true);
  outer->setPosition(10, 20);
  outer->setClipable(true);
  root->addChild(outer);
  Scroller* inner = Scroller::create(Size(300, 50), 1000, false);
  inner->setClipable(true);
  outer->addContent(inner);
  inner->setPosition(100, 1000 - 80);  // inside the content, near its top

  engine::RenderContext context;
  root->visit(context, engine::AffineTransform::identity());
  ASSERT_EQ(context.scissorLog().size(), 2u);
  EXPECT_EQ(context.scissorLog()[0], engine::Rect(20, 40, 400, 200));
  // Inner: world origin (20 + 200, 40 + 2 x (100 - 80)) = (220, 80), size (600, 100); cut to
  // the outer clip's right edge at 420.
  EXPECT_EQ(context.scissorLog()[1], engine::Rect(220, 80, 200, 100));
  EXPECT_FALSE(context.currentScissor().has_value());

  inner->setPosition(100, 0);  // far below the view
  engine::RenderContext second;
  root->visit(second, engine::AffineTransform::identity());
  EXPECT_EQ(second.scissorLog().size(), 1u);
  EXPECT_FALSE(second.currentScissor().has_value());

  // A mirrored view clips to the other side of its origin.
  EXPECT_EQ(viewClipRect(Vec2(100, 50), Size(40, 20), -1, 2), engine::Rect(60, 50, 40, 40));
}

}  // namespace
