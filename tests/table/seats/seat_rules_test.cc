// The seat rules: stars, VIP, opacity, names, signals, stacked labels and money sums.
#include "table/seats/seat_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/data/base64.h"
#include "core/message/packet.h"
#include "engine/base/object.h"
#include "table/seats/seat_images.h"

namespace {

// The bands begin at 10, 20, 40, 60 and 80, and each is tested on both sides of its edge. Negative
// levels give no stars and the largest int stays at five.
TEST(SeatRules, StarLevelsByPlayerLevel) {
  const std::vector<std::pair<int, int>> cases = {{-5, 0}, {0, 0},  {9, 0},      {10, 1}, {19, 1},
                                                  {20, 2}, {39, 2}, {40, 3},     {59, 3}, {60, 4},
                                                  {79, 4}, {80, 5}, {INT_MAX, 5}};
  for (const auto& [level, stars] : cases) EXPECT_EQ(seat::starLevel(level), stars) << level;
}

// Stars count from 1 and stand 20 apart around half the seat's height, whatever their number. With
// three stars the heights are 47.5, 67.5 and 87.5; with one it is 67.5. The x passed in is
// returned unchanged.
TEST(SeatRules, StarsStandInAColumnCentredOnTheAvatar) {
  const engine::Size seat(135, 135);
  for (int level = 1; level <= seat::kMaxStars; ++level) {
    const float first = seat::starPosition(1, level, seat, -15, 20).y;
    const float last = seat::starPosition(level, level, seat, -15, 20).y;
    EXPECT_FLOAT_EQ((first + last) / 2, 67.5f) << level;
    EXPECT_FLOAT_EQ(last - first, 20.0f * static_cast<float>(level - 1)) << level;
  }
  EXPECT_FLOAT_EQ(seat::starPosition(2, 3, seat, 150, 20).x, 150);
}

TEST(SeatRules, VipLevelPrefersViptype2AndClamps) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> fields;
    int vip;
  };
  // A viptype2 that is present wins even when it is the lower one, as 2 does over 6; viptype
  // counts only when viptype2 is absent. The result is held within 0 to 7, and text that is no
  // number gives 0.
  const std::vector<Case> cases = {{{{"viptype2", "0"}}, 0},
                                   {{{"viptype2", "3"}}, 3},
                                   {{{"viptype2", "9"}}, 7},
                                   {{{"viptype", "5"}}, 5},
                                   {{{"viptype2", "-2"}}, 0},
                                   {{{"viptype2", "2"}, {"viptype", "6"}}, 2},
                                   {{}, 0},
                                   {{{"viptype", "6"}}, 6},
                                   {{{"viptype2", "junk"}}, 0}};
  for (const Case& c : cases) {
    Packet record;
    for (const auto& [key, value] : c.fields) record.add(key, value);
    EXPECT_EQ(seat::vipLevel(record), c.vip);
  }
}

TEST(SeatRules, OnlyAWaitingPlainSeatIsDimmed) {
  struct Case {
    int state;
    bool boss, dealer;
    int opacity;
  };
  // Being boss or dealer is enough on its own to keep a waiting seat at full opacity.
  const Case cases[] = {{0, false, false, 130},
                        {0, true, false, 255},
                        {0, false, true, 255},
                        {1, false, false, 255},
                        {2, false, false, 255}};
  for (const Case& c : cases) {
    EXPECT_EQ(seat::seatOpacity(c.state, c.boss, c.dealer), c.opacity) << c.state;
  }
}

TEST(SeatRules, DisplayNameIsCheckedBase64WithItsUtf8Repaired) {
  struct Case {
    const char* name;
    std::string fullname;  // as sent
    std::string shown;
  };
  // Decoding is strict: white space or a length that is no multiple of four, such as nine
  // characters, rejects the whole name. Once decoded, bad bytes are replaced one by one, so the
  // three bytes of the surrogate become three replacement characters.
  const std::vector<Case> cases = {
      {"decoded", entry::encodeBase64("Nguyễn Văn A"), "Nguyễn Văn A"},
      {"absent: the username", "", "player7"},
      {"not base64: the username", "Tr@n!", "player7"},
      {"white space inside: the username", "TmfD\nqnV5", "player7"},
      {"cut padding: the username", "TmfDqnV5w", "player7"},
      {"bad UTF-8 is repaired", entry::encodeBase64("A\xff\xc3"), "A\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a stray surrogate is repaired", entry::encodeBase64("x\xed\xa0\x80y"),
       "x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDy"},
  };
  for (const Case& c : cases) {
    Packet record;
    record.add("username", "player7");
    // An empty entry stands for a record without the field, not for a field with empty text.
    if (!c.fullname.empty()) record.add("fullname", c.fullname);
    EXPECT_EQ(seat::displayName(record), c.shown) << c.name;
  }
}

TEST(SeatRules, SignalsAndTheirOffsets) {
  using namespace entry::ImageName;
  EXPECT_STREQ(seat::signalImage(0), IMG_NOTIFY_XAM);
  EXPECT_STREQ(seat::signalImage(1), IMG_NOTIFY_1);
  EXPECT_STREQ(seat::signalImage(2), IMG_NOTIFY_DONE);
  // Signals above the known ones fall back to the picture of signal 2.
  EXPECT_STREQ(seat::signalImage(77), IMG_NOTIFY_DONE);
  // Only seats 0 to 3 have an offset. Ids outside that range, negative or huge, must give zero and
  // not read beyond a table.
  const std::vector<std::pair<int, engine::Vec2>> offsets = {
      {0, {0, 100}}, {1, {0, -100}}, {2, {-100, 0}}, {3, {100, 0}},
      {4, {0, 0}},   {8, {0, 0}},    {-1, {0, 0}},   {INT_MAX, {0, 0}}};
  for (const auto& [seatId, offset] : offsets) {
    EXPECT_EQ(seat::signalOffset(seatId), offset) << seatId;
  }
}

TEST(SeatRules, FlyingLabelsKeepTheirDistance) {
  struct Case {
    const char* name;
    std::vector<float> ys, stacked;
  };
  // The newest label comes last and never moves; the pass goes from it towards the older ones.
  // Three at -50 become -50, then -5, then 40. In {0, 30, -50} the middle label is already 80
  // above the newest, so the pass stops there and the first stays at 0, although it is closer than
  // 45 to its neighbour.
  const std::vector<Case> cases = {
      {"one label", {10}, {10}},
      {"three at once", {-50, -50, -50}, {40, -5, -50}},
      {"already apart", {100, 50, -50}, {100, 50, -50}},
      {"the pass ends at the first label far enough", {0, 30, -50}, {0, 30, -50}},
      {"a lower older label moves up", {-60, -50}, {-5, -50}},
  };
  for (const Case& c : cases) {
    // The heights are changed in place, so the constant case needs a copy.
    std::vector<float> ys = c.ys;
    seat::stackLabels(ys, 45);
    EXPECT_EQ(ys, c.stacked) << c.name;
  }
}

TEST(SeatRules, ReadyMarkBesideTheName) {
  // The mark stands 20 outside an edge of the 60 wide name. Anchored at its right end, the name
  // starts at 100 - 60 and the mark is at 20; anchored at its left end, it stops at 160 and the
  // mark is at 180. A centred name leaves the side to the seat: 50 for seat 1, 150 for seat 2.
  EXPECT_FLOAT_EQ(seat::readyMarkX(100, 60, 1.0f, 1, 20), 20);
  EXPECT_FLOAT_EQ(seat::readyMarkX(100, 60, 0.0f, 1, 20), 180);
  EXPECT_FLOAT_EQ(seat::readyMarkX(100, 60, 0.5f, 1, 20), 50);
  EXPECT_FLOAT_EQ(seat::readyMarkX(100, 60, 0.5f, 2, 20), 150);
}

TEST(SeatRules, MoneyIs64BitAndHeldAtItsEnds) {
  EXPECT_EQ(seat::addMoney(3000000000LL, 2500000000LL), 5500000000LL);
  EXPECT_EQ(seat::addMoney(1000, -5000000000LL), -4999999000LL);
  // The plain sum would overflow, which is undefined for signed integers, so the result is held at
  // the limit. Balances below zero are allowed, as the line above shows.
  EXPECT_EQ(seat::addMoney(LLONG_MAX - 1, 5), LLONG_MAX);
  EXPECT_EQ(seat::addMoney(LLONG_MIN + 1, -5), LLONG_MIN);
}

}  // namespace
