/*
 * Exercises the paging rules of a loadable list with a recording view, without a scene or a
 * server. The list's request callback only notes the start row in starts, and answer plays the
 * server by loading a page into the info and then telling the list. Comparing starts with the
 * expected offsets shows which pages were asked for, and that none was asked for twice.
 */
#include "screens/lists/loadable_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/object.h"
#include "tests/screens/lists/list_test_util.h"
#include "tests/support/engine_reset.h"

namespace {

using liststest::page;
using liststest::RecordingView;

// list is declared last and so destroyed first, while the view and info it was given and the
// starts its callback fills still exist.
class LoadableListTest : public ::testing::Test {
 protected:
  LoadableListTest() {
    list.setView(&view);
    list.setInfo(info.get());
  }
  // The server answers the outstanding request with a page of count rows.
  void answer(int count, int numget, long long total) {
    ASSERT_FALSE(starts.empty());
    // The page begins at the latest requested start: with starts at {0, 100}, a count of 100
    // brings rows 100 to 199. The info has to hold them before onLoaded makes the list look.
    ASSERT_TRUE(info->onLoad(page(40, starts.back(), count, numget, total), 40, -1));
    list.onLoaded(nullptr);
  }

  void TearDown() override { test::resetEngine(); }  // the replies are autoreleased

  std::vector<int> starts;
  engine::Ref<PageInfo> info = engine::Ref<PageInfo>::adopt(new PageInfo(40, -1, "id"));
  RecordingView view;
  LoadableList list{[this](LoadableList&, int start) { starts.push_back(start); }};
};

TEST_F(LoadableListTest, ManyScrollRestsAskForEachPageOnce) {
  list.preShow("");
  EXPECT_TRUE(list.spinnerVisible());
  list.requestData();
  // The first request is still unanswered, so this second call must add nothing to starts.
  list.requestData();
  EXPECT_EQ(starts, (std::vector<int>{0}));
  answer(100, 100, 250);
  EXPECT_FALSE(list.spinnerVisible());
  EXPECT_EQ(list.getItemCount(), 100);

  // The view rests at the end again and again before the next page comes.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(list.onScrollChanged(true, 0.995f));
  EXPECT_EQ(starts, (std::vector<int>{0, 100}));
  answer(100, 100, 250);
  for (int i = 0; i < 20; ++i) list.onScrollChanged(true, 1.0f);
  // 100 + 100 + 50 rows reach the total of 250, so the twenty rests that follow ask for nothing.
  answer(50, 100, 250);
  for (int i = 0; i < 20; ++i) list.onScrollChanged(true, 1.0f);
  EXPECT_EQ(starts, (std::vector<int>{0, 100, 200}));
  EXPECT_EQ(list.getItemCount(), 250);
  EXPECT_FALSE(info->hasMore());
  EXPECT_EQ(list.requestCount(), 3);
}

TEST_F(LoadableListTest, OnlyASettledViewPastTheEndAsks) {
  list.requestData();
  answer(100, 100, 500);
  struct Case {
    bool settled;
    float position;
    bool atEnd;
  };
  // The result tells whether the position is past the end mark, not whether a request went out:
  // the unsettled 1.0 returns true yet adds no start. Exactly 0.99 is still short of the mark, and
  // NaN counts as not at the end.
  const Case cases[] = {{false, 1.0f, true},
                        {true, 0.99f, false},
                        {true, 0.5f, false},
                        {true, -3.0f, false},
                        {true, std::nanf(""), false}};
  for (const Case& c : cases) {
    EXPECT_EQ(list.onScrollChanged(c.settled, c.position), c.atEnd) << c.position;
  }
  EXPECT_EQ(starts, (std::vector<int>{0}));
  EXPECT_TRUE(list.onScrollChanged(true, 0.995f));
  EXPECT_EQ(starts, (std::vector<int>{0, 100}));
}

TEST_F(LoadableListTest, TheEndOfTheListStopsTheRequests) {
  list.requestData();
  answer(99, 99, 500);  // a short page: no more rows, whatever the total says
  for (int i = 0; i < 5; ++i) list.onScrollChanged(true, 1.0f);
  EXPECT_EQ(starts, (std::vector<int>{0}));
  EXPECT_FALSE(list.spinnerVisible());
  EXPECT_FALSE(list.emptyTextVisible());
}

TEST_F(LoadableListTest, AnEmptyReplyShowsTheEmptyText) {
  list.preShow("");
  list.requestData();
  answer(0, 100, 0);
  EXPECT_EQ(list.getItemCount(), 0);
  EXPECT_FALSE(list.spinnerVisible());
  EXPECT_TRUE(list.emptyTextVisible());
}

TEST_F(LoadableListTest, SwitchingTabsKeepsRowsAndOffsetsAndAsksNothingTwice) {
  list.requestData();
  answer(100, 100, 300);
  view.position = 420;
  engine::Ref<PageInfo> other = engine::Ref<PageInfo>::adopt(new PageInfo(40, 2, "id"));
  list.setInfo(other.get());
  // Leaving a tab stores the view's offset in that tab's info, and coming back below restores it.
  EXPECT_EQ(info->savedOffset(), 420);
  EXPECT_EQ(list.getItemCount(), 0);
  EXPECT_TRUE(list.needRequest());
  list.requestData();
  EXPECT_EQ(starts, (std::vector<int>{0, 0}));
  // Back and forth before the other tab's reply: its first page is not asked for again.
  list.setInfo(info.get());
  EXPECT_EQ(list.getItemCount(), 100);
  EXPECT_EQ(view.position, 420);
  list.setInfo(other.get());
  list.requestData();
  // The second 0 is the other tab's own first page. Its pending request outlasts the switch away
  // and back, so no third entry appears.
  EXPECT_EQ(starts, (std::vector<int>{0, 0}));
}

TEST_F(LoadableListTest, AFirstPageAgainJumpsToTheTop) {
  list.requestData();
  answer(100, 100, 300);
  // Loading the first page may already have scrolled to the top, so the check counts from here.
  int tops = view.tops;
  ASSERT_TRUE(info->onLoad(page(40, 0, 3, 100, 3), 40, -1));
  list.onLoaded(info.get());
  EXPECT_EQ(view.tops, tops + 1);
  // A page starting at 0 replaces the rows: 3 remain of the earlier 100.
  EXPECT_EQ(list.getItemCount(), 3);
}

}  // namespace
