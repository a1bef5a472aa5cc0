#include "ui/tabs/title_indicator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/nine_slice_sprite.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/scroll/scroll_test_util.h"
#include "ui/tabs/split_indicator.h"
#include "ui/tabs/split_item.h"
#include "ui/tabs/tab_layout.h"

namespace {

using engine::Size;
using engine::Vec2;
using scrolltest::PageAdapter;
using scrolltest::RecordingIndicator;

}  // namespace

VEXMORA_REGISTER_UI(kWidget, TitleIndicator, [] {
  TitleIndicator* bar = TitleIndicator::create(Size(600, 70), nullptr);
  bar->setAutoFill(true);
  for (int i = 0; i < 3; ++i) bar->addItem(SplitItem::create(), -1);
  bar->setFocusIndex(0, false);
  return bar;
});
VEXMORA_REGISTER_UI(kWidget, SplitIndicator, [] {
  SplitIndicator* bar = SplitIndicator::create(Size(600, 70), nullptr);
  bar->addTitleTab("One", -1);
  bar->addTitleTab("Two", -1)->setNumber(2);
  bar->setFocusIndex(1, false);
  return bar;
});

namespace {

TEST(TabLayoutTest, TabsAreSizedAndPlacedInARow) {
  struct Case {
    const char* what;
    std::vector<float> widths;
    TabLayoutInput in;
    std::vector<float> laidWidths;
    std::vector<float> centres;
    float contentWidth;
  };
  const float third = (600.0f - 20) / 3;
  const std::vector<Case> cases = {
      {"three tabs filling 600 with gaps of 10",
       {50, 80, 120},
       {600, 0, 10, 0, true, -1, false},
       {third, third, third},
       {third / 2, third * 1.5f + 10, third * 2.5f + 20},
       600},
      {"own widths with paddings",
       {100, 150},
       {600, 20, 10, 30, false, -1, false},
       {100, 150},
       {70, 205},
       310},
      {"two narrow tabs centred as a group",
       {100, 150},
       {600, 0, 10, 0, false, -1, true},
       {100, 150},
       {220, 355},
       600},
      {"a fixed width for every tab",
       {100, 150, 10},
       {600, 0, 0, 0, true, 250, false},
       {250, 250, 250},
       {125, 375, 625},
       750},
      {"wider than the bar: no centring",
       {400, 400},
       {600, 0, 0, 0, false, -1, true},
       {400, 400},
       {200, 600},
       800},
      {"no tabs", {}, {600, 10, 5, 10, true, -1, false}, {}, {}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TabLayout layout = layoutTabs(c.widths, c.in);
    ASSERT_EQ(layout.widths.size(), c.laidWidths.size());
    for (size_t i = 0; i < c.laidWidths.size(); ++i) {
      EXPECT_FLOAT_EQ(layout.widths[i], c.laidWidths[i]);
      EXPECT_FLOAT_EQ(layout.centres[i], c.centres[i]);
    }
    EXPECT_FLOAT_EQ(layout.contentWidth, c.contentWidth);
  }
}

// Writes "focus <i>" for every focus change the bar reports.
class TabListener : public TitleIndicatorListener {
 public:
  void onFocusChanged(int index, TitleIndicator*, bool animated) override {
    log.push_back("focus " + std::to_string(index) + (animated ? " animated" : ""));
  }
  std::vector<std::string> log;
};

class TitleIndicatorTest : public scrolltest::ScrollViewTest {
 protected:
  // A split bar of `tabs` titled tabs, 600 x 70 at (100, 500).
  SplitIndicator* addBar(int tabs, TitleIndicatorListener* listener) {
    SplitIndicator* bar = SplitIndicator::create(Size(600, 70), listener);
    bar->setPosition(100, 500);
    bar->setPadding(0, 10, 0);
    for (int i = 0; i < tabs; ++i) bar->addTitleTab("Tab " + std::to_string(i), -1);
    screen_->addTouchAndChild(bar, 0);
    frames_.step();
    return bar;
  }
  SplitItem* tab(TitleIndicator* bar, int i) {
    return dynamic_cast<SplitItem*>(bar->getTitleAt(i));
  }
  // A pager of the adapter's pages, 600 x 400 at (100, 100), linked to the bar, whose page
  // events go on to owner.
  ScrollPage* linkPager(TitleIndicator* bar, PageAdapter& pages, RecordingIndicator& owner) {
    ScrollPage* pager = ScrollPage::create(&pages, Size(600, 400));
    pager->setPosition(100, 100);
    screen_->addTouchAndChild(pager, 0);
    bar->setScrollPage(pager);
    bar->setIndicator(&owner);
    frames_.step();
    return pager;
  }
  TabListener listener_;
};

TEST_F(TitleIndicatorTest, ATappedTabTakesTheFocusAndTellsTheListener) {
  SplitIndicator* bar = addBar(3, &listener_);
  // Filled: each tab (600 - 20) / 3 wide, the row as wide as the bar.
  EXPECT_FLOAT_EQ(tab(bar, 1)->getContentSize().width, 580.0f / 3);
  EXPECT_FLOAT_EQ(bar->getPositionOf(1).x, 300);
  EXPECT_EQ(bar->getFocusedIndex(), -1);

  input_.tapNode(*tab(bar, 2));
  EXPECT_EQ(listener_.log, std::vector<std::string>{"focus 2 animated"});
  EXPECT_EQ(bar->getFocusedIndex(), 2);
  EXPECT_TRUE(tab(bar, 2)->isFocused());
  EXPECT_TRUE(tab(bar, 2)->getLight()->isVisible());
  EXPECT_FALSE(tab(bar, 0)->getLight()->isVisible());
  // The header stands behind the focused tab, 40 units wider; the side pieces reach the ends.
  EXPECT_FLOAT_EQ(bar->getHeader()->getPositionX(), bar->getPositionOf(2).x);
  EXPECT_FLOAT_EQ(bar->getHeader()->getContentSize().width, 580.0f / 3 + 40);
  const float headerLeft = bar->getPositionOf(2).x - (580.0f / 3 + 40) / 2;
  EXPECT_FLOAT_EQ(bar->getLeftPiece()->getContentSize().width, headerLeft);
  EXPECT_FLOAT_EQ(bar->getRightPiece()->getContentSize().width, 25);

  // The same tab again, an index out of range, or one below 0: no report.
  input_.tapNode(*tab(bar, 2));
  bar->setFocusIndex(3, true);
  bar->setFocusIndex(-1, true);
  EXPECT_EQ(listener_.log.size(), 1u);

  // With fixedSelection a tap only tells the listener.
  listener_.log.clear();
  bar->setFixedSelection(true);
  input_.tapNode(*tab(bar, 0));
  EXPECT_EQ(listener_.log, std::vector<std::string>{"focus 0"});
  EXPECT_EQ(bar->getFocusedIndex(), 2);
}

TEST_F(TitleIndicatorTest, RemovingATabClearsTheFocusAndKeepsItInThePool) {
  SplitIndicator* bar = addBar(3, &listener_);
  bar->setFocusIndex(1, false);
  bar->removeItem(5);
  EXPECT_EQ(bar->getItemCount(), 3);
  EXPECT_EQ(bar->getFocusedIndex(), 1);
  SplitItem* removed = tab(bar, 1);
  bar->removeItem(1);
  EXPECT_EQ(bar->getItemCount(), 2);
  EXPECT_EQ(bar->getFocusedIndex(), -1);
  EXPECT_EQ(bar->poolSize(), 1u);
  EXPECT_FALSE(removed->isVisible());
  frames_.step();
  EXPECT_FLOAT_EQ(tab(bar, 1)->getContentSize().width, 295);  // two tabs share the bar now

  // Inserted at the front, a tab comes first.
  SplitItem* first = bar->addTitleTab("First", 0);
  EXPECT_EQ(bar->getTitleAt(0), first);
  bar->clearItem();
  EXPECT_EQ(bar->getItemCount(), 0);
  EXPECT_EQ(bar->poolSize(), 4u);
}

// A bar linked to a pager: tapping a tab turns the pager, turning the pager focuses the tab,
// and the owner hears of each page change once.
TEST_F(TitleIndicatorTest, ALinkedPagerAndBarFollowEachOtherAndReportEachPageOnce) {
  SplitIndicator* bar = addBar(3, nullptr);
  PageAdapter pages(3, Size(600, 400));
  RecordingIndicator owner;
  ScrollPage* pager = linkPager(bar, pages, owner);
  bar->setFocusIndex(0, false);
  framesUntilStopped(pager);
  owner.log.clear();

  input_.tapNode(*tab(bar, 2));
  EXPECT_EQ(owner.log, std::vector<std::string>{"changed 2"});
  framesUntilStopped(pager);
  EXPECT_EQ(pager->getCurrentIndex(), 2);
  EXPECT_EQ(bar->getFocusedIndex(), 2);

  // A flick back on the pager: the tab follows, the owner hears once.
  owner.log.clear();
  swipe(Vec2(400, 300), Vec2(20, 0), 3);
  EXPECT_EQ(bar->getFocusedIndex(), 1);
  EXPECT_EQ(owner.log, std::vector<std::string>{"changed 1"});
  framesUntilStopped(pager);
  EXPECT_EQ(pager->getCurrentIndex(), 1);

  // A short drag that settles back on the same page is no page change.
  owner.log.clear();
  input_.touchDownAt(Vec2(400, 300));
  frames_.step();
  input_.touchMoveTo(Vec2(380, 300));
  frames_.runFor(0.3f);
  input_.touchUpAt(Vec2(380, 300));
  framesUntilStopped(pager);
  EXPECT_TRUE(owner.log.empty());
  EXPECT_EQ(bar->getFocusedIndex(), 1);
}

// The owner reloads (its pages rebound, or its tabs built again) and then comes back to the page
// it last heard of: that change is news to it and must reach it.
TEST_F(TitleIndicatorTest, AfterAReloadAChangeBackToTheLastReportedPageReachesTheOwner) {
  for (bool rebuildTabs : {false, true}) {
    SCOPED_TRACE(rebuildTabs ? "tabs built again" : "pages rebound");
    SplitIndicator* bar = addBar(3, nullptr);
    PageAdapter pages(3, Size(600, 400));
    RecordingIndicator owner;
    ScrollPage* pager = linkPager(bar, pages, owner);
    input_.tapNode(*tab(bar, 2));
    framesUntilStopped(pager);
    ASSERT_EQ(owner.log.back(), "changed 2");
    owner.log.clear();

    if (rebuildTabs) {
      bar->clearItem();
      for (int i = 0; i < 3; ++i) bar->addTitleTab("Again " + std::to_string(i), -1);
      frames_.step();
      input_.tapNode(*tab(bar, 2));
    } else {
      pager->setState(Scroller::kRebind);
      pager->scrollToPage(2, false);
    }
    framesUntilStopped(pager);
    EXPECT_EQ(std::count(owner.log.begin(), owner.log.end(), "changed 2"), 1)
        << testing::PrintToString(owner.log);
    EXPECT_EQ(bar->getFocusedIndex(), 2);

    // Once told, the same page is not told again.
    owner.log.clear();
    pager->scrollToPage(2, false);
    EXPECT_TRUE(owner.log.empty()) << testing::PrintToString(owner.log);
    bar->setIndicator(nullptr);
    screen_->removeTouch(bar);
    screen_->removeTouch(pager);
    bar->removeFromParent();
    pager->removeFromParent();
  }
}

}  // namespace
