#include "screens/lists/loadable_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entry/scale.h"
#include "engine/base/director.h"
#include "engine/base/object.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "tests/screens/game/screen_env.h"
#include "tests/screens/lists/list_nodes.h"
#include "tests/screens/lists/list_test_util.h"
#include "tests/support/engine_reset.h"
#include "tests/support/input_driver.h"
#include "tests/support/ui_registry.h"
#include "ui/scroll/scroll_grid.h"
#include "ui/scroll/scroll_page.h"
#include "ui/tabs/title_indicator.h"
#include "ui/touch/touchable.h"

VEXMORA_REGISTER_UI(kScreen, FakeListScreen, [] { return liststest::FakeListScreen::create(); });

namespace {

using liststest::FakeListScreen;
using liststest::shownIds;
using liststest::TestRow;

class LoadableScreenTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen = FakeListScreen::create();
    GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
    frames_.step(3);
  }
  // The server's page of tab `sub`: count rows numbered from start.
  void answer(int sub, int start, int count, int numget, long long total) {
    Packet* packet = liststest::page(FakeListScreen::kCommand, start, count, numget, total);
    packet->add("sub", sub);
    ASSERT_TRUE(screen->routePacket(packet));
    frames_.step();
  }
  LoadablePage* shown(int tab) {
    LoadablePage* page = screen->getShownPage(tab);
    EXPECT_NE(page, nullptr) << "tab " << tab;
    return page;
  }
  // Turns to tab `index` as a tap on its title does, and lets the pager come to rest.
  void turnTo(int index) {
    screen->getIndicator()->setFocusIndex(index, true);
    frames_.step(60);
  }
  // Moves the grid to the end the way a fling does, and lets it come to rest.
  void scrollToEnd(ScrollGrid* grid) {
    grid->setOffset(grid->getMaxOffset(), true);
    frames_.step(120);
    ASSERT_TRUE(grid->isStopped());
  }

  // A finger drags the grid up by `distance` (revealing later rows) in slow steps and lets go;
  // the grid then comes to rest.
  void dragUp(ScrollGrid* grid, float distance) {
    const engine::Vec2 start = grid->convertToWorldSpace(engine::Vec2(300, 100));
    input_.touchDownAt(start);
    frames_.step();
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
      input_.touchMoveTo(start + engine::Vec2(0, distance * i / steps));
      frames_.step();
    }
    frames_.step(10);  // the finger rests: no fling
    input_.touchUpAt(start + engine::Vec2(0, distance));
    frames_.step(120);
  }

  FakeListScreen* screen = nullptr;
  test::InputDriver input_{frames_};
};

TEST_F(LoadableScreenTest, TheFirstTabAsksOnceAndShowsItsSpinnerUntilTheReply) {
  EXPECT_EQ(screen->getTabCount(), 3);
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"0:0"}));
  LoadablePage* page = shown(0);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->getSpinner()->isVisible());
  frames_.step(30);  // the pager resting again sends nothing
  EXPECT_TRUE(screen->take().empty());

  answer(0, 0, 3, 100, 3);
  EXPECT_FALSE(page->getSpinner()->isVisible());
  EXPECT_FALSE(page->getEmptyLabel()->isVisible());
  EXPECT_EQ(shownIds(page->getGrid()), (std::vector<std::string>{"0", "1", "2"}));
  // A reply for a tab of another command goes on down the chain.
  Packet* other = liststest::page(41, 0, 3, 100, 3);
  other->add("sub", 0);
  screen->routePacket(other);
  EXPECT_EQ(page->getItemCount(), 3);
}

TEST_F(LoadableScreenTest, TheStripPagesAndBackButtonSitAtTheTop) {
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  TitleIndicator* strip = screen->getIndicator();
  EXPECT_EQ(strip->getPosition(), engine::Vec2(entry::scalef(105), visible.height));
  EXPECT_FLOAT_EQ(strip->getContentSize().width, visible.width - entry::scalef(210));
  EXPECT_EQ(strip->getLocalZOrder(), LoadableScreen::kStripZ);
  EXPECT_EQ(screen->getPager()->getContentSize(),
            engine::Size(visible.width, visible.height - entry::scalef(90)));
  // The screen's one back button, which the shared clicks take as the back key.
  engine::Node* back = screen->getBackButton();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getPosition(),
            engine::Vec2(entry::scalef(20), visible.height - entry::scalef(10)));
  auto* touch = dynamic_cast<ITouchable*>(back);
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->getCode(), GameScreen::kBackButtonCode);
}

TEST_F(LoadableScreenTest, AnEmptyTabShowsTheEmptyText) {
  answer(0, 0, 0, 100, 0);
  LoadablePage* page = shown(0);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->getSpinner()->isVisible());
  EXPECT_TRUE(page->getEmptyLabel()->isVisible());
}

TEST_F(LoadableScreenTest, ARowRepeatedOnTheNextPageIsShownOnce) {
  answer(0, 0, 100, 100, 300);
  LoadablePage* page = shown(0);
  ASSERT_NE(page, nullptr);
  scrollToEnd(page->getGrid());
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"0:0", "0:100"}));
  // The server's list moved on: row 199 comes again, twice, at the top of the next page.
  answer(0, 100, 100, 100, 300);
  EXPECT_EQ(page->getItemCount(), 200);
  PageInfo* info = screen->getInfo(0);
  Packet* repeat = liststest::reply(FakeListScreen::kCommand, {199, 199, 200}, 200, 100, 300);
  repeat->add("sub", 0);
  ASSERT_TRUE(screen->routePacket(repeat));
  frames_.step();
  EXPECT_EQ(page->getItemCount(), 201);
  EXPECT_EQ(info->rows().skipped(), 2);
  ScrollGrid* grid = page->getGrid();
  grid->setOffset(grid->getMaxOffset(), false);
  frames_.step();
  std::vector<std::string> ids = shownIds(grid);
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[ids.size() - 2], "199");
  EXPECT_EQ(ids.back(), "200");
}

TEST_F(LoadableScreenTest, ScrollingToTheEndAsksForTheNextPageExactlyOnce) {
  answer(0, 0, 100, 100, 150);
  LoadablePage* page = shown(0);
  ASSERT_NE(page, nullptr);
  ScrollGrid* grid = page->getGrid();
  screen->take();
  // Rests short of the end ask for nothing.
  grid->setOffset(grid->getMaxOffset() * 0.9f, true);
  frames_.step(120);
  EXPECT_TRUE(screen->take().empty());
  // At the end, again and again, before the reply: one request.
  for (int i = 0; i < 4; ++i) scrollToEnd(grid);
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"0:100"}));
  answer(0, 100, 50, 100, 150);
  EXPECT_EQ(page->getItemCount(), 150);
  // The last page is in: the end asks for nothing more.
  for (int i = 0; i < 3; ++i) scrollToEnd(grid);
  EXPECT_TRUE(screen->take().empty());
}

TEST_F(LoadableScreenTest, AFingerDraggingToTheEndAsksForTheNextPageOnce) {
  answer(0, 0, 100, 100, 300);
  ScrollGrid* grid = shown(0)->getGrid();
  screen->take();
  int drags = 0;
  while (grid->getPercentOffset() < 0.995f && drags < 40) {
    dragUp(grid, 400);
    ++drags;
    if (grid->getPercentOffset() < 0.99f) {
      EXPECT_TRUE(screen->take().empty()) << drags;
    }
  }
  ASSERT_GE(grid->getPercentOffset(), 0.995f);
  EXPECT_EQ(screen->getCurrentTab(), 0);  // a vertical drag leaves the pager alone
  dragUp(grid, 300);  // pulled past the end, it springs back and rests there again
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"0:100"}));
}

TEST_F(LoadableScreenTest, SwitchingTabsRestoresEachTabsRowsAndOffset) {
  answer(0, 0, 100, 100, 300);
  shown(0)->getGrid()->setOffset(420, false);
  frames_.step();
  screen->take();

  turnTo(1);
  EXPECT_EQ(screen->getCurrentTab(), 1);
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"1:0"}));
  LoadablePage* second = shown(1);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->getSpinner()->isVisible());
  answer(1, 0, 30, 100, 30);
  EXPECT_EQ(shownIds(second->getGrid()).front(), "0");
  second->getGrid()->setOffset(150, false);
  frames_.step();

  // Jumps, so that the pager hands back whichever pooled node it likes best.
  const int order[] = {2, 0, 1, 0};
  for (int tab : order) {
    screen->getIndicator()->setFocusIndex(tab, false);
    frames_.step(2);
    ASSERT_EQ(screen->getCurrentTab(), tab);
  }
  LoadablePage* first = shown(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getItemCount(), 100);
  EXPECT_FALSE(first->getSpinner()->isVisible());
  EXPECT_FLOAT_EQ(first->getGrid()->getCurrentOffset(), 420);
  screen->getIndicator()->setFocusIndex(1, false);
  frames_.step(2);
  EXPECT_FLOAT_EQ(shown(1)->getGrid()->getCurrentOffset(), 150);
  EXPECT_EQ(shown(1)->getItemCount(), 30);
  // Each tab asked for its first page once; two page nodes served the three tabs.
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"2:0"}));
  EXPECT_LE(screen->pagesMade, 2);
}

TEST_F(LoadableScreenTest, ARowButtonReachesTheScreenAndTheRowRefreshes) {
  answer(0, 0, 3, 100, 3);
  LoadablePage* page = shown(0);
  ASSERT_NE(page, nullptr);
  auto* row = dynamic_cast<TestRow*>(page->getGrid()->getItemAt(1));
  ASSERT_NE(row, nullptr);
  const int updates = row->updates;
  screen->take();
  input_.tapNode(*row->getButton());
  frames_.step();
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"click 0 1"}));
  EXPECT_EQ(row->updates, updates + 1);
}

TEST_F(LoadableScreenTest, EveryObjectIsGivenBackOnceTheScreenIsGone) {
  answer(0, 0, 100, 100, 300);
  scrollToEnd(shown(0)->getGrid());
  turnTo(1);
  answer(1, 0, 10, 100, 10);
  turnTo(0);
  env_.manager().setScreen(nullptr);
  test::resetEngine();
  EXPECT_EQ(engine::Object::liveCount(), baseline_);
}

}  // namespace
