#include "ui/scroll/scroll_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ui_registry.h"
#include "tests/ui/scroll/scroll_test_util.h"
#include "ui/touch/touch_control.h"

namespace {

using engine::Size;
using engine::Vec2;
using scrolltest::PageAdapter;
using scrolltest::Probe;
using scrolltest::RecordingIndicator;

// A pager of 600 x 400 at (100, 100); the finger starts in its middle.
const Size kView(600, 400);
constexpr Vec2 kFinger(400, 300);

// Outlives every pager the registry builds.
PageAdapter registryPages(4, kView);

}  // namespace

VEXMORA_REGISTER_UI(kWidget, ScrollPage, [] { return ScrollPage::create(&registryPages, kView); });

namespace {

class ScrollPageTest : public scrolltest::ScrollViewTest {
 protected:
  ScrollPage* addPager(ScrollPageAdapter* adapter) {
    ScrollPage* pager = ScrollPage::create(adapter, kView);
    pager->setPosition(100, 100);
    pager->setIndicator(&indicator_);
    screen_->addTouchAndChild(pager, 0);
    frames_.step();
    return pager;
  }
  // A drag of `distance` to the left in `steps` frames; with `rest` the finger stands still
  // for 0.3 s before it lifts (no fling).
  void drag(float distance, int steps, bool rest) {
    input_.touchDownAt(kFinger);
    Vec2 at = kFinger;
    for (int i = 0; i < steps; ++i) {
      frames_.step();
      at += Vec2(-distance / static_cast<float>(steps), 0);
      input_.touchMoveTo(at);
    }
    if (rest) frames_.runFor(0.3f);
    input_.touchUpAt(at);
  }

  RecordingIndicator indicator_;
};

TEST_F(ScrollPageTest, AReleaseSnapsToTheNearestPageOrFlicksOnePage) {
  struct Case {
    const char* what;
    float distance;
    int steps;
    bool rest;
    int page;
  };
  const std::vector<Case> cases = {
      {"slow drag of 60 % of a page", 360, 6, true, 1},
      {"slow drag of 30 %", 180, 3, true, 0},
      {"fast flick of 10 %", 60, 3, false, 1},
      {"fast flick back by 10 %", -60, 3, false, 0},
      // The drag itself carried page 2 under the centre.
      {"fast drag of a page and a half", 900, 3, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageAdapter adapter(3, kView);
    ScrollPage* pager = addPager(&adapter);
    indicator_.log.clear();
    drag(c.distance, c.steps, c.rest);
    EXPECT_EQ(indicator_.log, std::vector<std::string>{"changed " + std::to_string(c.page)});
    framesUntilStopped(pager);
    EXPECT_FLOAT_EQ(pager->getCurrentOffset(), 600.0f * static_cast<float>(c.page));
    EXPECT_EQ(pager->getCurrentIndex(), c.page);
    // At rest exactly one page is shown, the pages that left wait in the pool.
    ASSERT_EQ(pager->getShownItems().size(), 1u);
    EXPECT_EQ(pager->getShownItems()[0], pager->getItemAt(c.page));
    screen_->removeChild(pager);
  }
}

// Eased by 30 % a frame towards page 1: 180 units after the first frame, with page 0 still
// under the view's centre. A second flick caught there turns at most one page from it.
TEST_F(ScrollPageTest, ASecondFlickTurnsAtMostOnePageFromThePageAtItsTouchDown) {
  PageAdapter adapter(5, kView);
  ScrollPage* pager = addPager(&adapter);
  drag(60, 3, false);
  frames_.step();
  ASSERT_NEAR(pager->getCurrentOffset(), 60 + 0.3f * 540, 0.01f);
  ASSERT_EQ(pager->getCurrentIndex(), 0);
  drag(600, 3, false);
  framesUntilStopped(pager);
  EXPECT_EQ(pager->getCurrentIndex(), 1);
  EXPECT_FLOAT_EQ(pager->getCurrentOffset(), 600);
}

TEST_F(ScrollPageTest, ScrollToPageClampsAndReportsThePage) {
  PageAdapter adapter(3, kView);
  ScrollPage* pager = addPager(&adapter);
  EXPECT_EQ(indicator_.log, std::vector<std::string>{"count"});
  indicator_.log.clear();
  pager->scrollToPage(99, false);
  EXPECT_EQ(indicator_.log, std::vector<std::string>{"changed 2"});
  EXPECT_FLOAT_EQ(pager->getCurrentOffset(), 1200);
  EXPECT_EQ(pager->getCurrentIndex(), 2);
  pager->scrollToPage(-4, false);
  EXPECT_FLOAT_EQ(pager->getCurrentOffset(), 0);

  // Halfway between pages 0 and 1 the view's centre is page 1's left edge.
  pager->setOffset(300, false);
  EXPECT_EQ(indicator_.lastIndex, 1);
  EXPECT_FLOAT_EQ(indicator_.lastFraction, 0.5f);
  EXPECT_EQ(pager->getShownItems().size(), 2u);

  // A narrower page width puts more pages in view.
  pager->setPageWidth(250);
  pager->scrollToPage(1, false);
  EXPECT_EQ(pager->getContent()->getContentSize().width, 750);
  EXPECT_FLOAT_EQ(pager->getCurrentOffset(), 75);  // clamped: the range ends at 750 - 600
  EXPECT_EQ(pager->getShownItems().size(), 3u);

  PageAdapter none(0, kView);
  ScrollPage* empty = addPager(&none);
  indicator_.log.clear();
  empty->scrollToPage(1, true);
  EXPECT_TRUE(indicator_.log.empty());
  EXPECT_TRUE(empty->getShownItems().empty());
  drag(100, 3, false);
  EXPECT_TRUE(indicator_.log.empty());
}

// Pages holding a vertical list each, with a row under the finger.
class ListPages : public ScrollPageAdapter {
 public:
  int getPageCount() override { return 3; }
  engine::Node* getPage(int index, engine::Node* reuse) override {
    TouchControl* page = TouchControl::create();
    page->setContentSize(kView);
    page->setIgnoreAnchorPointForPosition(false);
    page->setAnchorPoint(Vec2(0.5f, 0.5f));
    Scroller* list = Scroller::create(kView, 2000, true);
    page->addTouchAndChild(list, 0);
    Probe* row = Probe::create("row" + std::to_string(index), &log, Size(600, 100));
    row->setPosition(0, 2000 - 300);
    list->addContent(row);
    lists.push_back(list);
    return page;
  }
  std::vector<std::string> log;
  std::vector<Scroller*> lists;
};

TEST_F(ScrollPageTest, APagerOfListsTurnsOnSidewaysMovesAndScrollsOnUpright) {
  ListPages pages;
  ScrollPage* pager = addPager(&pages);
  ASSERT_EQ(pages.lists.size(), 1u);
  Scroller* list = pages.lists[0];
  const Vec2 onRow = pager->convertToWorldSpace(Vec2(300, 150));

  // Mostly sideways and beyond 50 units: the row's press is cancelled and the pager turns.
  input_.touchDownAt(onRow);
  frames_.step();
  input_.touchMoveTo(onRow + Vec2(-40, 10));
  EXPECT_FLOAT_EQ(pager->getCurrentOffset(), 0);
  input_.touchMoveTo(onRow + Vec2(-70, 15));
  EXPECT_EQ(pages.log.back(), "row0x");
  frames_.step();
  input_.touchMoveTo(onRow + Vec2(-90, 15));
  EXPECT_FLOAT_EQ(pager->getCurrentOffset(), 90);
  input_.touchUpAt(onRow + Vec2(-90, 15));
  framesUntilStopped(pager);
  EXPECT_EQ(pager->getCurrentIndex(), 1);
  // The list followed the finger by 15 units before it lost the touch, and does not fling.
  framesUntilStopped(list);
  EXPECT_FLOAT_EQ(list->getCurrentOffset(), 15);

  // Mostly upright: the list on page 1 scrolls and the pager stays.
  Scroller* second = pages.lists.back();
  pages.log.clear();
  input_.touchDownAt(onRow);
  frames_.step();
  input_.touchMoveTo(onRow + Vec2(10, 60));
  frames_.step();
  input_.touchMoveTo(onRow + Vec2(15, 120));
  EXPECT_EQ(pages.log, (std::vector<std::string>{"row1+", "row1~", "row1x"}));
  EXPECT_FLOAT_EQ(second->getCurrentOffset(), 120);
  EXPECT_FLOAT_EQ(pager->getCurrentOffset(), 600);
  input_.touchUpAt(onRow + Vec2(15, 120));
  framesUntilStopped(pager);
  EXPECT_EQ(pager->getCurrentIndex(), 1);
  EXPECT_FLOAT_EQ(pager->getCurrentOffset(), 600);
}

}  // namespace
