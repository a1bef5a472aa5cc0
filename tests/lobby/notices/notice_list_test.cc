// The centre's notices, counts and layouts without a node: what is kept, in which order, what
// expires when, what the badge counts, where the shortcuts sit and how large the banner is.
#include "lobby/notices/notice_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/message/packet.h"
#include "engine/base/object.h"
#include "lobby/notices/banner_layout.h"
#include "lobby/notices/centre_layout.h"

namespace {

using notices::Notice;
using notices::NoticeList;

// Calls the notice centre's list, counting and layout functions directly and compares the results
// with worked numbers. The list tests fill a NoticeList through add() and look at order, removal
// and expiry; the time is passed in by the caller, so a test can pick any instant. The other tests
// hand in plain counts and sizes for the badge, the shortcut row, the grid and the banner, and the
// last one floods the queue of waiting banner texts.
Notice notice(const std::string& message, int type = 0, int action = -1) {
  Notice n;
  n.message = message;
  n.type = type;
  n.action = action;
  return n;
}

std::vector<std::string> messages(const NoticeList& list) {
  std::vector<std::string> out;
  for (const Notice& n : list.items()) out.push_back(n.message);
  return out;
}

TEST(NoticeList, KeepsSeventeenNewestFirstMovesRepeatsAndNeverListsTheBar) {
  NoticeList list;
  // The 18th add also returns true: a full list makes room by dropping its oldest entry, here
  // "m1", and does not refuse the new one.
  for (int i = 1; i <= 18; ++i) EXPECT_TRUE(list.add(notice("m" + std::to_string(i))));
  ASSERT_EQ(list.size(), NoticeList::kMaxNotices);
  EXPECT_EQ(list.items().front().message, "m18");
  EXPECT_EQ(list.items().back().message, "m2");  // the 18th dropped the oldest

  // The repeat is recognised by its text alone: this "m10" has type 2, the first one had type 0.
  EXPECT_TRUE(list.add(notice("m10", 2)));
  EXPECT_EQ(list.size(), 17u);  // the older "m10" made the room: the oldest stays
  EXPECT_EQ(list.items().front().message, "m10");
  EXPECT_EQ(list.items().back().message, "m2");
  const std::vector<std::string> kept = messages(list);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "m10"), 1);

  // A notice of the bar's type is refused with false and leaves order and size as they were.
  EXPECT_FALSE(list.add(notice("bar", notices::kAdsType)));
  EXPECT_EQ(list.items().front().message, "m10");
  EXPECT_EQ(list.size(), 17u);
}

TEST(NoticeList, RemovesByIdAndByAction) {
  NoticeList list;
  list.add(notice("news", 0, notices::kNews));
  list.add(notice("mail", 0, notices::kMail));
  list.add(notice("more news", 1, notices::kNews));
  // Newest first gives "more news", "mail", "news", so index 1 is the mail. The id is copied
  // because the removal below shifts the items.
  const std::string mail = list.items()[1].id;
  EXPECT_EQ(list.removeForAction(notices::kNews), 2);
  EXPECT_FALSE(list.remove("no such id"));
  EXPECT_TRUE(list.remove(mail));
  EXPECT_EQ(list.size(), 0u);
}

// A wall clock: 23:59:30 of one day and later instants.
constexpr long long kLateEvening = 1'800'000'000LL - 1'800'000'000LL % 86400 + 86370;

TEST(NoticeList, ExpiresOnTheWallClockAcrossMidnight) {
  engine::Ref<Packet> packet(createPacket(72));
  packet->add("message", "soon");
  packet->add("expire", 60);
  // 1800000000 leaves 28800 when divided by 86400, so the day starts at 1799971200 and
  // kLateEvening is 1800057570. A lifetime of 60 s then ends at 1800057630, past the next
  // midnight.
  const Notice read = notices::readNotice(*packet, "me", kLateEvening);
  EXPECT_EQ(read.user, "me");
  EXPECT_EQ(read.contentType, -1);
  EXPECT_EQ(read.expiresAt, kLateEvening + 60);  // 00:00:30 of the next day

  struct Case {
    long long openedAt;
    size_t left;
  };
  // The end instant itself still counts as alive: at +60 the notice stays, at +61 it is gone.
  for (const Case& c : {Case{kLateEvening + 59, 1}, Case{kLateEvening + 60, 1},
                        Case{kLateEvening + 61, 0}, Case{kLateEvening + 86400, 0}}) {
    NoticeList list;
    list.add(read);
    list.add(notice("never"));  // expire 0 stays
    list.expire(c.openedAt);
    // The extra 1 is the "never" notice, which outlasts each of these instants.
    EXPECT_EQ(list.size(), c.left + 1) << c.openedAt - kLateEvening;
  }
}

TEST(NoticeList, ReadsWrongKindsAsDefaults) {
  engine::Ref<Packet> packet(createPacket(72));
  packet->add("type", "x");
  packet->add("expire", -5);
  // "x" is no number, so the type falls back to 0, and the absent action reads as -1. The negative
  // lifetime means no expiry, giving 0 and not 100 - 5 = 95.
  const Notice read = notices::readNotice(*packet, "me", 100);
  EXPECT_EQ(read.type, 0);
  EXPECT_EQ(read.action, -1);
  EXPECT_EQ(read.expiresAt, 0);
}

TEST(CentreCount, CountsNoticesVisibleRowsAndEnabledShortcutsOfAShownRow) {
  using notices::ShortcutState;
  // Two of the four have both flags set, and only those count. With 3 notices and 1 reward row a
  // shown row gives 3 + 1 + 2 = 6, a hidden one 3 + 1 = 4.
  const std::vector<ShortcutState> shortcuts = {
      {true, true}, {true, false}, {false, true}, {true, true}};
  struct Case {
    int notices;
    int rewardRows;
    bool rowVisible;
    int count;
  };
  for (const Case& c :
       {Case{0, 0, false, 0}, Case{3, 1, false, 4}, Case{3, 1, true, 6}, Case{0, 2, true, 4}}) {
    EXPECT_EQ(notices::countWaiting(c.notices, c.rewardRows, c.rowVisible, shortcuts), c.count)
        << c.notices << " " << c.rewardRows << " " << c.rowVisible;
  }
}

TEST(ShortcutLayout, SpreadsOneToThreeAndScrollsFour) {
  struct Case {
    int n;
    float gap;
    float contentWidth;
    bool clips;
    std::vector<float> centres;
  };
  // The numbers fit shortcuts 270 wide with gap + 10 at either edge. For three: 20 + 135 = 155 is
  // the first centre, and each next one lies 270 + 10 = 280 further. For four: 4 * 270 + 3 * 3 + 2
  // * 13 = 1115, wider than 870, so the row clips.
  for (const Case& c : {Case{1, 290, 870, false, {435}}, Case{3, 10, 870, false, {155, 435, 715}},
                        Case{4, 3, 1115, true, {148, 421, 694, 967}}}) {
    notices::ShortcutLayout layout = notices::layoutShortcuts(c.n);
    EXPECT_TRUE(layout.visible);
    EXPECT_FLOAT_EQ(layout.gap, c.gap) << c.n;
    EXPECT_FLOAT_EQ(layout.contentWidth, c.contentWidth) << c.n;
    EXPECT_EQ(layout.clips, c.clips) << c.n;
    EXPECT_EQ(layout.centres, c.centres) << c.n;
  }
  EXPECT_FALSE(notices::layoutShortcuts(0).visible);
  // Two rows of 75 take 156 off the 460, which is 78 each, leaving 304.
  EXPECT_FLOAT_EQ(notices::gridHeight({75, 75}), 460 - 156);
}

TEST(BannerLayout, OneWordIsTheSmallestBannerLongTextGrows) {
  EXPECT_FLOAT_EQ(notices::bannerWrapWidth(true), 540);
  EXPECT_FLOAT_EQ(notices::bannerWrapWidth(false), 600);
  // Positions count from the banner's middle, so -200 is the left edge of a width of 400. The 60
  // in labelX matches the 60 by which the wrap width shrinks from 600 to 540.
  notices::BannerLayout small = notices::layoutBanner(80, 30, true);
  EXPECT_FLOAT_EQ(small.width, 400);
  EXPECT_FLOAT_EQ(small.height, 70);
  EXPECT_FLOAT_EQ(small.labelX, -200 + 25 + 60);
  EXPECT_FLOAT_EQ(small.iconX, -200 + 30 + 20);
  // Past the minimum the banner is the text plus 110 across and 30 down: 540 + 110 = 650, 90 + 30
  // = 120. The small text would give 190 by 60, so 400 by 70 applied there.
  notices::BannerLayout wrapped = notices::layoutBanner(540, 90, true);
  EXPECT_FLOAT_EQ(wrapped.width, 650);
  EXPECT_FLOAT_EQ(wrapped.height, 120);
}

TEST(BannerQueue, KeepsArrivalOrderAndDropsTheOldestOfAFlood) {
  notices::BannerQueue queue;
  for (int i = 0; i < 40; ++i) queue.push("t" + std::to_string(i), i);
  EXPECT_EQ(queue.size(), notices::BannerQueue::kMaxWaiting);
  // Of t0 to t39 the first eight were dropped, which leaves 32. The next pop is t9, whose content
  // type 9 shows that text and type stay paired.
  EXPECT_EQ(queue.pop()->text, "t8");
  EXPECT_EQ(queue.pop()->contentType, 9);
}

}  // namespace
