#include "ui/list/list_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ui_registry.h"
#include "tests/ui/scroll/scroll_test_util.h"

namespace {

using engine::Size;
using engine::Vec2;
using scrolltest::Probe;

// Rows of 400 x 50 (or 50 x 300 across a horizontal list) named "row <i>"; each row is a Probe,
// so a test may register one for touches.
class Rows : public ListViewAdapter {
 public:
  explicit Rows(int count, Size size = Size(400, 50)) : rows(count), size(size) {}
  engine::Node* createViewAt(int index, engine::Node* reuse) override {
    engine::Node* row = reuse;
    if (row == nullptr || ignoreReuse) {
      row = Probe::create("probe", &touches, size);
      row->setAnchorPoint(Vec2(0.5f, 0.5f));
      ++made;
    }
    row->setName("row " + std::to_string(index));
    return row;
  }
  int count() override { return rows; }
  Size getItemSize() override { return size; }
  void clickAt(int index) override { clicks.push_back(index); }

  int rows;
  Size size;
  bool ignoreReuse = false;
  int made = 0;
  std::vector<int> clicks;
  std::vector<std::string> touches;
};

// A list of 400 x 300 at (100, 100); the finger starts in its middle.
constexpr Vec2 kFinger(300, 250);

// Outlives every list the registry builds.
Rows registryRows(100);

}  // namespace

VEXMORA_REGISTER_UI(kWidget, ListView, [] {
  ListView* list = ListView::create(&registryRows, BaseScroll::kVertical);
  list->setContentSize(Size(400, 300));
  list->reload();
  return list;
});
VEXMORA_REGISTER_UI(kWidget, BaseScroll, [] {
  engine::Node* strip = engine::Node::create();
  strip->setContentSize(Size(1000, 80));
  BaseScroll* view = BaseScroll::create(strip, BaseScroll::kHorizontal);
  view->setContentSize(Size(400, 80));
  view->reload();
  return view;
});

namespace {

class ListViewTest : public scrolltest::ScrollViewTest {
 protected:
  ListView* addList(ListViewAdapter* adapter, int direction = BaseScroll::kVertical,
                    Size window = Size(400, 300)) {
    ListView* list = ListView::create(adapter, direction);
    list->setContentSize(window);
    list->setPosition(100, 100);
    list->reload();
    screen_->addTouchAndChild(list, 0);
    return list;
  }
  int framesUntilRest(BaseScroll* view, int limit = 600) {
    int frames = 0;
    while (view->isMoving() && frames < limit) {
      frames_.step();
      ++frames;
    }
    return frames;
  }
  // Names of the shown rows in order of their index.
  static std::vector<std::string> shownNames(const ListView* list) {
    std::vector<std::string> out;
    for (engine::Node* row : list->getShownRows()) out.push_back(row->getName());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(ListViewTest, ContentSmallerThanTheWindowStaysAtItsStart) {
  struct Case {
    int direction;
    int rows;
    Size row;
    SimpleScrollRange range;
  };
  const std::vector<Case> cases = {
      {BaseScroll::kVertical, 10, Size(400, 50), {300, 500}},
      {BaseScroll::kVertical, 4, Size(400, 50), {300, 300}},
      {BaseScroll::kHorizontal, 10, Size(50, 300), {-100, 0}},
      {BaseScroll::kHorizontal, 4, Size(50, 300), {0, 0}},
  };
  for (const Case& c : cases) {
    Rows rows(c.rows, c.row);
    ListView* list = addList(&rows, c.direction);
    EXPECT_FLOAT_EQ(list->getRange().min, c.range.min);
    EXPECT_FLOAT_EQ(list->getRange().max, c.range.max);
    // A drag either way leaves a short content where it was once it has sprung back.
    swipe(kFinger, Vec2(-20, -20), 3);
    framesUntilRest(list);
    swipe(kFinger, Vec2(20, 20), 3);
    framesUntilRest(list);
    EXPECT_FLOAT_EQ(list->getLocation(),
                    c.direction == BaseScroll::kVertical ? c.range.max : c.range.max);
    screen_->removeChild(list);
  }
}

// A release flings with the last finger step (at most 30 units a frame), decaying by 0.95 a
// frame until below 1: from a speed s the content travels s (1 + 0.95 + ...) and rests in the
// frame whose decay took the speed below 1.
TEST_F(ListViewTest, AReleaseFlingsWithTheLastFingerStep) {
  struct Case {
    float step;
    float speed;
    int frames;
    float distance;
  };
  const std::vector<Case> cases = {
      {2, 0, 0, 0},  // 2 units or less: no fling
      {3, 3, 22, 40.588f},    {5, 5, 32, 80.629f},    {10, 10, 45, 180.112f},
      {20, 20, 59, 380.602f}, {50, 30, 67, 580.697f},  // capped at maxFling
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Rows rows(1000);
    ListView* list = addList(&rows);
    swipe(kFinger, Vec2(0, c.step), 5);
    EXPECT_FLOAT_EQ(list->getLocation(), 300 + 5 * c.step);
    EXPECT_FLOAT_EQ(list->getSpeed(), c.speed);
    const float released = list->getLocation();
    EXPECT_EQ(framesUntilRest(list), c.frames);
    EXPECT_NEAR(list->getLocation() - released, c.distance, 0.01f);
    screen_->removeChild(list);
  }
}

TEST_F(ListViewTest, PulledPastAnEndItSpringsBackAQuarterOfTheGapAFrame) {
  Rows rows(10);  // range [300, 500]
  ListView* list = addList(&rows);
  input_.touchDownAt(kFinger);
  frames_.step();
  input_.touchMoveTo(kFinger + Vec2(0, 320));
  EXPECT_FLOAT_EQ(list->getLocation(), 500 + 120.0f / 3);  // a third of the overshoot
  input_.touchUpAt(kFinger + Vec2(0, 320));
  EXPECT_TRUE(list->isMoving());
  EXPECT_FLOAT_EQ(list->getSpeed(), 0);
  frames_.step();
  EXPECT_FLOAT_EQ(list->getLocation(), 530);
  EXPECT_EQ(framesUntilRest(list), 11);  // 12 frames from 540, snapping within 2 units
  EXPECT_FLOAT_EQ(list->getLocation(), 500);

  // Without canOut the content stops at the end.
  list->setCanOut(0);
  input_.touchDownAt(kFinger);
  frames_.step();
  input_.touchMoveTo(kFinger + Vec2(0, -200));
  EXPECT_FLOAT_EQ(list->getLocation(), 300);
  input_.touchUpAt(kFinger + Vec2(0, -200));
  frames_.step();
  EXPECT_FLOAT_EQ(list->getLocation(), 300);
  EXPECT_FALSE(list->isMoving());
}

// A touch-down stops a fling where it is; a tap then leaves it there. Caught beyond an end, the
// release brings it back in rather than carrying the old fling on.
TEST_F(ListViewTest, ANewTouchStopsAFlingAndAReleaseBeyondAnEndSpringsBack) {
  Rows rows(20);  // range [300, 1000]
  ListView* list = addList(&rows);
  swipe(kFinger, Vec2(0, 30), 5);
  frames_.step(3);
  const float caught = list->getLocation();
  input_.touchDownAt(kFinger);
  frames_.step(5);
  EXPECT_FLOAT_EQ(list->getLocation(), caught);
  input_.touchUpAt(kFinger);
  frames_.step(5);
  EXPECT_FLOAT_EQ(list->getLocation(), caught);
  EXPECT_FALSE(list->isMoving());

  // A fling towards the far end runs past it...
  swipe(kFinger, Vec2(0, 30), 5);
  int frames = 0;
  while (list->getLocation() <= 1000 && list->isMoving() && frames++ < 200) frames_.step();
  ASSERT_GT(list->getLocation(), 1000);
  ASSERT_NE(list->getSpeed(), 0);
  // ... is caught there by a tap, and goes back to the end.
  input_.tapAt(kFinger);
  float last = list->getLocation();
  for (int i = 0; i < 60 && list->isMoving(); ++i) {
    frames_.step();
    EXPECT_LE(list->getLocation(), last);
    last = list->getLocation();
  }
  EXPECT_FLOAT_EQ(list->getLocation(), 1000);
}

TEST_F(ListViewTest, ATapClicksTheRowUnderItUnlessAChildTookTheTouch) {
  Rows rows(20);
  ListView* list = addList(&rows);
  // Row i spans 50 i to 50 (i + 1) below the top, which stands at the window's top (y 400).
  input_.tapAt(Vec2(300, 400 - 10));
  input_.tapAt(Vec2(300, 400 - 175));
  EXPECT_EQ(rows.clicks, (std::vector<int>{0, 3}));

  // Scrolled by 120: the same point now lies over row 5.
  list->scrollTo(420, false);
  input_.tapAt(Vec2(300, 400 - 175));
  EXPECT_EQ(rows.clicks.back(), 5);

  // Too long, or too far: no click.
  rows.clicks.clear();
  input_.touchDownAt(kFinger);
  frames_.runFor(1.1f);
  input_.touchUpAt(kFinger);
  input_.touchDownAt(kFinger);
  frames_.step();
  input_.touchMoveTo(kFinger + Vec2(20, 0));
  input_.touchUpAt(kFinger + Vec2(20, 0));
  EXPECT_TRUE(rows.clicks.empty());

  // A row registered for touches takes the tap itself.
  engine::Node* row = nullptr;
  for (engine::Node* shown : list->getShownRows()) {
    if (shown->getName() == "row 5") row = shown;
  }
  ASSERT_NE(row, nullptr);
  list->addTouch(row, 0);
  input_.tapAt(Vec2(300, 400 - 175));
  EXPECT_TRUE(rows.clicks.empty());
  EXPECT_EQ(rows.touches, (std::vector<std::string>{"probe+", "probe-"}));

  // A drag of more than 30 units takes the touch back from it; 30 or less does not.
  rows.touches.clear();
  input_.touchDownAt(Vec2(300, 400 - 175));
  frames_.step();
  input_.touchMoveTo(Vec2(300, 400 - 175 + 29));
  EXPECT_EQ(rows.touches, (std::vector<std::string>{"probe+", "probe~"}));
  input_.touchMoveTo(Vec2(300, 400 - 175 + 31));
  EXPECT_EQ(rows.touches.back(), "probex");
  input_.touchUpAt(Vec2(300, 400 - 175 + 31));
  EXPECT_EQ(rows.touches.back(), "probex");
}

TEST_F(ListViewTest, OnlyTheRowsInRangeHaveNodesWhileAThousandRowsFling) {
  Rows rows(1000);
  ListView* list = addList(&rows);
  // The range reaches one row past the window's edge.
  EXPECT_EQ(shownNames(list), (std::vector<std::string>{"row 0", "row 1", "row 2", "row 3", "row 4",
                                                        "row 5", "row 6", "row 7"}));
  size_t mostNodes = 0;
  for (int frame = 0; frame < 8000 && list->getLocation() < 50000; ++frame) {
    if (!list->isMoving()) swipe(kFinger, Vec2(0, 40), 5);
    frames_.step();
    // Rows first to last, from the location.
    const int first = std::max(static_cast<int>((list->getLocation() - 300) / 50), 0);
    const int last = std::min(static_cast<int>(list->getLocation() / 50 + 1), 999);
    ASSERT_EQ(list->getFirst(), first);
    ASSERT_EQ(list->getLast(), last);
    ASSERT_EQ(list->getShownRows().size(), static_cast<size_t>(last - first + 1));
    mostNodes = std::max(mostNodes, list->getInnerView()->getChildrenCount());
  }
  EXPECT_GE(list->getLocation(), 50000);
  EXPECT_LE(mostNodes, 10u);
  EXPECT_LE(rows.made, 10);
}

TEST_F(ListViewTest, MoreDataRebuildsTheRowsFromThePool) {
  Rows rows(3);
  ListView* list = addList(&rows);
  ASSERT_EQ(rows.made, 3);
  // Row 0 sits at the top of the 150-high content.
  EXPECT_EQ(list->getShownRows()[0]->getPosition(), Vec2(200, 125));

  rows.rows = 12;
  list->onDataChanged();
  EXPECT_EQ(list->getInnerView()->getContentSize(), Size(400, 600));
  EXPECT_EQ(shownNames(list), (std::vector<std::string>{"row 0", "row 1", "row 2", "row 3", "row 4",
                                                        "row 5", "row 6", "row 7"}));
  EXPECT_EQ(rows.made, 8);  // three from the pool
  for (engine::Node* row : list->getShownRows()) {
    EXPECT_EQ(row->getPosition(), list->rowCentre(row->getTag()));
    EXPECT_FLOAT_EQ(row->getPositionY(), 575 - 50.0f * static_cast<float>(row->getTag()));
  }

  // Growing without onDataChanged moves the rows with the content's new top as well.
  rows.rows = 13;
  list->reload();
  EXPECT_FLOAT_EQ(list->getShownRows()[0]->getPositionY(),
                  list->rowCentre(list->getShownRows()[0]->getTag()).y);

  // No rows: the old ones are hidden, the content keeps its size.
  rows.rows = 0;
  list->onDataChanged();
  EXPECT_TRUE(list->getShownRows().empty());
  EXPECT_EQ(list->poolSize(), 8u);
  for (engine::Node* child : list->getInnerView()->getChildren()) EXPECT_FALSE(child->isVisible());

  // An adapter that makes new rows every time leaves no hidden row behind.
  rows.rows = 12;
  rows.ignoreReuse = true;
  list->onDataChanged();
  EXPECT_EQ(list->poolSize(), 0u);
  EXPECT_EQ(list->getInnerView()->getChildrenCount(), 8u);
}

TEST_F(ListViewTest, ScrollToSelectsAnEnd) {
  Rows rows(20, Size(50, 300));
  ListView* strip = addList(&rows, BaseScroll::kHorizontal);  // range [-600, 0]
  strip->scrollTo(-300, false);
  EXPECT_FLOAT_EQ(strip->getInnerView()->getPositionX(), -300);
  strip->scrollTo(99999, false);
  EXPECT_FLOAT_EQ(strip->getLocation(), 0);
  strip->scrollTo(-99999, true);
  EXPECT_FLOAT_EQ(strip->getLocation(), 0);
  framesUntilRest(strip);
  frames_.runFor(0.5f);
  EXPECT_FLOAT_EQ(strip->getLocation(), -600);
  EXPECT_EQ(shownNames(strip).front(), "row 12");
}

TEST_F(ListViewTest, APlainScrollMovesAPreparedContent) {
  engine::Node* strip = engine::Node::create();
  strip->setContentSize(Size(1000, 80));
  BaseScroll* view = BaseScroll::create(strip, BaseScroll::kHorizontal);
  view->setContentSize(Size(400, 80));
  view->setPosition(100, 100);
  view->reload();
  screen_->addTouchAndChild(view, 0);
  EXPECT_EQ(strip->getPosition(), Vec2(0, 80));
  EXPECT_EQ(strip->getAnchorPoint(), Vec2(0, 1));
  swipe(Vec2(300, 140), Vec2(-50, 0), 4);
  EXPECT_FLOAT_EQ(view->getLocation(), -200);
  EXPECT_FLOAT_EQ(view->getSpeed(), -30);
  framesUntilRest(view);
  EXPECT_FLOAT_EQ(view->getLocation(), -600);  // stopped at the far end (the fling braked)
}

}  // namespace
