#include "ui/scroll/scroll_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ui_registry.h"
#include "tests/ui/scroll/scroll_test_util.h"

namespace {

using engine::Size;
using engine::Vec2;
using scrolltest::RowAdapter;

// Outlives every grid the registry builds.
RowAdapter registryRows(40, 150, 100);

}  // namespace

VEXMORA_REGISTER_UI(kWidget, ScrollGrid, [] {
  ScrollGrid* grid = ScrollGrid::create(&registryRows, Size(600, 400));
  grid->setItemSpace(10, 10);
  return grid;
});

namespace {

class ScrollGridTest : public scrolltest::ScrollViewTest {
 protected:
  ScrollGrid* addGrid(ScrollerGridAdapter* adapter, Size view) {
    ScrollGrid* grid = ScrollGrid::create(adapter, view);
    grid->setPosition(100, 100);
    screen_->addTouchAndChild(grid, 0);
    return grid;
  }
  // name, x and y of every shown item, sorted by name.
  static std::vector<std::string> placed(const Scroller* view) {
    std::vector<std::string> out;
    for (engine::Node* node : view->getShownItems()) {
      out.push_back(node->getName() + " " + std::to_string(static_cast<int>(node->getPositionX())) +
                    " " + std::to_string(static_cast<int>(node->getPositionY())));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

// 7 items of 150 x 100 in a 600-wide view with gaps of 10 and paddings of 20 on top and below:
// 3 columns at x 140, 300 and 460, 3 rows, the content 3 x 100 + 2 x 10 + 40 = 360 high; row r
// has its centre 20 + 110 r + 50 below the content's top.
TEST_F(ScrollGridTest, SevenItemsInThreeColumnsFillThreeRows) {
  RowAdapter adapter(7, 150, 100);
  ScrollGrid* grid = addGrid(&adapter, Size(600, 400));
  grid->setFill(false);
  grid->setItemSpace(10, 10);
  grid->setPaddingTop(20);
  grid->setPaddingBottom(20);
  frames_.step();
  EXPECT_EQ(grid->getContent()->getContentSize(), Size(600, 360));
  EXPECT_EQ(placed(grid), (std::vector<std::string>{
                              "row 0 140 290", "row 1 300 290", "row 2 460 290", "row 3 140 180",
                              "row 4 300 180", "row 5 460 180", "row 6 140 70"}));
  EXPECT_EQ(grid->getItemAt(6)->getTag(), 2);
  EXPECT_EQ(adapter.updates, 7);
  // Shorter than the view: nothing to scroll.
  EXPECT_FLOAT_EQ(grid->getMaxOffset(), 0);

  // Centred vertically, the rows move down by half the 40 units to spare.
  grid->setCentreVertically(true);
  grid->setState(Scroller::kRebind);
  frames_.step();
  EXPECT_EQ(grid->getItemAt(0)->getPositionY(), 270);
  EXPECT_EQ(adapter.made, 7);  // re-bound from the pool
}

TEST_F(ScrollGridTest, AGridWithoutRoomForAColumnStillLaysItsItemsOut) {
  RowAdapter adapter(3, 900, 100);
  ScrollGrid* grid = addGrid(&adapter, Size(600, 400));
  grid->setItemSpace(10, 0);
  frames_.step();
  EXPECT_EQ(grid->getColumns().columns, 1);
  EXPECT_EQ(placed(grid),
            (std::vector<std::string>{"row 0 300 250", "row 1 300 150", "row 2 300 50"}));

  ScrollGrid* empty = addGrid(&adapter, Size(0, 400));
  frames_.step();
  EXPECT_EQ(empty->getColumns().columns, 1);
  EXPECT_EQ(empty->getShownItems().size(), 3u);
}

TEST_F(ScrollGridTest, NoItemsShowNothing) {
  RowAdapter adapter(0, 100, 100);
  ScrollGrid* grid = addGrid(&adapter, Size(600, 400));
  frames_.step();
  EXPECT_TRUE(grid->getShownItems().empty());
  EXPECT_EQ(grid->getContent()->getContentSize().height, 0);
  grid->scrollToRow(3, false);
  EXPECT_FLOAT_EQ(grid->getCurrentOffset(), 0);
}

// A list of 1,000 rows flung from end to end: only the rows in view have nodes, those that
// leave are reused for those that come in, and the content holds no more nodes than that.
TEST_F(ScrollGridTest, PoolingKeepsTheNodeCountBoundedWhileAThousandRowsFling) {
  for (bool ignoreReuse : {false, true}) {
    SCOPED_TRACE(ignoreReuse ? "adapter ignores the offered node" : "adapter reuses");
    RowAdapter adapter(1000, 400, 50);
    adapter.ignoreReuse = ignoreReuse;
    ScrollGrid* list = addGrid(&adapter, Size(400, 300));
    frames_.step();
    ASSERT_FLOAT_EQ(list->getMaxOffset(), 1000 * 50 - 300);
    size_t mostNodes = 0;
    int frames = 0;
    // Until it has come to rest at the far end (a fling runs into the bounce zone there).
    while (!(list->isStopped() && list->getCurrentOffset() == list->getMaxOffset()) &&
           frames < 3000) {
      if (list->isStopped()) swipe(Vec2(300, 150), Vec2(0, 200), 5);
      frames_.step();
      ++frames;
      // Exactly the rows that meet the view are shown.
      const int first = static_cast<int>(list->getCurrentOffset() / 50);
      const int last =
          std::min(static_cast<int>((list->getCurrentOffset() + 300 - 1e-3f) / 50), 999);
      ASSERT_EQ(list->getShownItems().size(), static_cast<size_t>(last - first + 1));
      ASSERT_NE(list->getItemAt(first), nullptr);
      ASSERT_NE(list->getItemAt(last), nullptr);
      mostNodes = std::max(mostNodes, list->getContent()->getChildrenCount());
    }
    EXPECT_FLOAT_EQ(list->getCurrentOffset(), list->getMaxOffset());
    EXPECT_LE(mostNodes, 16u);
    EXPECT_LE(list->poolSize(), 8u);
    if (!ignoreReuse) {
      EXPECT_LE(adapter.made, 16);
      EXPECT_GT(adapter.reused, 900);
    }
    screen_->removeChild(list);
  }
}

TEST_F(ScrollGridTest, ScrollToRowCentresTheRowWithinTheRange) {
  RowAdapter adapter(100, 400, 50);
  ScrollGrid* list = addGrid(&adapter, Size(400, 300));
  list->setItemSpace(0, 10);
  list->setPaddingTop(5);
  struct Case {
    int row;
    float offset;
  };
  // Row r's centre lies 5 + 60 r + 25 below the top; the range ends at 100 x 50 + 99 x 10 + 5
  // - 300 = 5695.
  const std::vector<Case> cases = {{0, 0}, {2, 0}, {10, 480}, {50, 2880}, {99, 5695}, {500, 5695}};
  for (const Case& c : cases) {
    list->scrollToRow(c.row, false);
    EXPECT_FLOAT_EQ(list->getCurrentOffset(), c.offset) << c.row;
  }
  list->scrollToRow(10, true);
  EXPECT_FALSE(list->isStopped());
  framesUntilStopped(list);
  EXPECT_FLOAT_EQ(list->getCurrentOffset(), 480);
  EXPECT_NE(list->getItemAt(10), nullptr);
}

TEST_F(ScrollGridTest, DataChangesReBindOrRebuildTheNodes) {
  RowAdapter adapter(3, 400, 50);
  ScrollGrid* list = addGrid(&adapter, Size(400, 300));
  frames_.step();
  ASSERT_EQ(adapter.made, 3);
  adapter.count = 10;
  list->setState(Scroller::kRebind);
  frames_.step();
  EXPECT_EQ(list->getContent()->getContentSize().height, 500);
  EXPECT_EQ(list->getShownItems().size(), 6u);
  EXPECT_EQ(adapter.made, 6);  // 3 from the pool, 3 new

  list->setState(Scroller::kRebuild);
  frames_.step();
  EXPECT_EQ(adapter.made, 12);
  EXPECT_EQ(list->poolSize(), 0u);
  EXPECT_EQ(list->getContent()->getChildrenCount(), 6u);

  // A refresh of one row hands the adapter the node it shows.
  engine::Node* shown = list->getItemAt(2);
  adapter.ignoreReuse = true;
  list->updateItemAt(2);
  EXPECT_NE(list->getItemAt(2), shown);
  EXPECT_EQ(list->getItemAt(2)->getPosition(), Vec2(200, 500 - 125));
  EXPECT_EQ(list->getContent()->getChildrenCount(), 6u);
}

}  // namespace
