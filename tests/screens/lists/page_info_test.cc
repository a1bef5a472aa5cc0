/*
 * Feeds server replies to a PageInfo and compares the rows it holds, the offset of the next page
 * and whether more is to come. onLoad takes a reply with its command and tab, keeps the rows whose
 * id is new and works out the paging state; takeRequest then hands out the next start once and
 * stays closed until a reply or a reset. The replies live in the engine's autorelease pool, so the
 * fixture ends with an engine reset.
 */
#include "screens/lists/page_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "tests/screens/lists/list_test_util.h"
#include "tests/support/engine_reset.h"

namespace {

using liststest::page;
using liststest::reply;

std::vector<std::string> ids(const PageInfo& info) {
  std::vector<std::string> out;
  for (Packet* row : info.rows().rows()) out.push_back(row->getString("id"));
  return out;
}

class PageInfoTest : public ::testing::Test {
 protected:
  engine::Ref<PageInfo> info = engine::Ref<PageInfo>::adopt(new PageInfo(70, 3, "id"));
  void TearDown() override {
    info = nullptr;
    test::resetEngine();  // the replies are autoreleased
  }
};

TEST_F(PageInfoTest, AReplyForAnotherTabIsLeftAlone) {
  EXPECT_FALSE(info->onLoad(reply(70, {1}), 70, 4));
  EXPECT_FALSE(info->onLoad(reply(71, {1}), 71, 3));
  EXPECT_FALSE(info->onLoad(nullptr, 70, 3));
  EXPECT_TRUE(info->rows().empty());
  EXPECT_TRUE(info->hasMore());
}

TEST_F(PageInfoTest, StartZeroReplacesTheRowsAndJumpsToTheTopUnlessKept) {
  ASSERT_TRUE(info->onLoad(page(70, 0, 100, 100, 250), 70, 3));
  ASSERT_TRUE(info->onLoad(page(70, 100, 100, 100, 250), 70, 3));
  EXPECT_FALSE(info->scrollToTop());
  EXPECT_EQ(info->rows().size(), 200u);
  ASSERT_TRUE(info->onLoad(reply(70, {7, 8}, 0, 100, 2), 70, 3));
  EXPECT_EQ(ids(*info), (std::vector<std::string>{"7", "8"}));
  EXPECT_TRUE(info->scrollToTop());
  EXPECT_FALSE(info->hasMore());

  info->setKeepPosition(true);
  ASSERT_TRUE(info->onLoad(reply(70, {9}, 0, 100, 1), 70, 3));
  EXPECT_FALSE(info->scrollToTop());
  EXPECT_EQ(ids(*info), (std::vector<std::string>{"9"}));
}

TEST_F(PageInfoTest, PagingStateAfterEachReply) {
  struct Step {
    const char* what;
    int start, count, numget;
    long long total;
    size_t rows;
    int next;
    bool more;
  };
  // The steps share one PageInfo, so their order matters. Step four starts at 400 with 200 rows
  // held and adds nothing, yet its total of 200 is taken and ends the list; step five's total of
  // 900 opens it again. The last page has a numget under 100, which ends the list though 299 of
  // 500 are held.
  const Step steps[] = {
      {"first full page", 0, 100, 100, 500, 100, 100, true},
      {"next page appends", 100, 100, 100, 500, 200, 200, true},
      {"a page already held adds nothing", 100, 100, 100, 500, 200, 200, true},
      {"a gap adds nothing but sets has more", 400, 100, 100, 200, 200, 200, false},
      {"a negative start adds nothing", -100, 100, 100, 900, 200, 200, true},
      {"a short page ends the list", 200, 99, 99, 500, 299, 299, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(info->onLoad(page(70, s.start, s.count, s.numget, s.total), 70, 3));
    EXPECT_EQ(info->rows().size(), s.rows);
    EXPECT_EQ(info->nextStart(), s.next);
    EXPECT_EQ(info->hasMore(), s.more);
  }
}

TEST_F(PageInfoTest, BadCountsEndThePaging) {
  struct Case {
    const char* what;
    int numget;
    long long total;
    bool more;
  };
  // Each case holds 100 rows after its one reply. A total of -2 stands for no total and counts as
  // those 100, so nothing is left. The low 32 bits of 1LL << 40 are zero, so a total cut to an int
  // would show as no more rows.
  const Case cases[] = {
      {"numget 99 with total 500", 99, 500, false}, {"full page, total 500", 100, 500, true},
      {"negative numget", -100, 500, false},        {"negative total", 100, -1, false},
      {"no total: the rows held", 100, -2, false},  {"huge total", 100, 1LL << 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    info->reset();
    ASSERT_TRUE(info->onLoad(page(70, 0, 100, c.numget, c.total), 70, 3));
    EXPECT_EQ(info->hasMore(), c.more);
  }
}

TEST_F(PageInfoTest, RepeatedAndKeylessRowsAreNotShownButKeepTheOffset) {
  Packet* first = reply(70, {1, 2, 3}, 0, 3, 10);
  Packet* keyless = createPacket(70);
  keyless->add("name", "no id");
  first->addChildren(keyless);
  ASSERT_TRUE(info->onLoad(first, 70, 3));
  EXPECT_EQ(ids(*info), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(info->nextStart(), 4);
  // The server's list moved on by one: row 3 comes again at the top of the next page.
  ASSERT_TRUE(info->onLoad(reply(70, {3, 4, 4, 5}, 4, 100, 10), 70, 3));
  EXPECT_EQ(ids(*info), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(info->nextStart(), 8);
  // The keyless row, the repeated 3 and the second 4: five rows shown and three skipped make the
  // offset of 8.
  EXPECT_EQ(info->rows().skipped(), 3);
}

TEST_F(PageInfoTest, EachPageIsAskedForOnce) {
  // Starts at a value that no request gives, so the 0 below must have been written by takeRequest.
  int start = -1;
  ASSERT_TRUE(info->takeRequest(&start));
  EXPECT_EQ(start, 0);
  EXPECT_TRUE(info->isWaiting());
  EXPECT_FALSE(info->takeRequest(&start));
  ASSERT_TRUE(info->onLoad(page(70, 0, 100, 100, 300), 70, 3));
  EXPECT_FALSE(info->isWaiting());
  ASSERT_TRUE(info->takeRequest(&start));
  EXPECT_EQ(start, 100);
  EXPECT_FALSE(info->takeRequest(&start));
  // An empty page ends the list instead of being asked for again.
  ASSERT_TRUE(info->onLoad(reply(70, {}, 100, 100, 300), 70, 3));
  EXPECT_FALSE(info->hasMore());
  EXPECT_FALSE(info->takeRequest(&start));
  info->reset();
  EXPECT_TRUE(info->takeRequest(&start));
  EXPECT_EQ(start, 0);
}

}  // namespace
