// The JSON list reply as a PageInfo loads it: rows, offsets and the "isMore" rule of the total.
#include "screens/lists/json_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/json/obj.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"
#include "screens/lists/page_info.h"

namespace {

engine::Ref<Obj> reply(int start, int count, int isMore, int subId = 2) {
  std::string rows;
  for (int i = 0; i < count; ++i) {
    rows += (i ? "," : "") + std::string("{\"id\":") + std::to_string(start + i) + "}";
  }
  return engine::Ref<Obj>::adopt(
      Obj::parse("{\"iType\":" + std::to_string(subId) + ",\"start\":" + std::to_string(start) +
                 ",\"isMore\":" + std::to_string(isMore) + ",\"data\":[" + rows + "]}"));
}

TEST(JsonList, TotalAndPagingOverStartCountAndIsMore) {
  struct Case {
    int start, count, isMore;
    int total;
    bool hasMore;  // what a tab concludes after loading the page
  };
  const Case cases[] = {
      {0, 100, 0, 101, true},    // a full page, more follow
      {0, 100, 1, 100, false},   // the server says it is the last
      {0, 40, 0, 41, false},     // a short page ends the list whatever isMore says
      {0, 0, 0, 1, false},       // no rows
      {100, 100, 0, 201, true},  // the second hundred
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.count) + " isMore " +
                 std::to_string(c.isMore));
    engine::Ref<Obj> json = reply(c.start, c.count, c.isMore);
    engine::Ref<Packet> packet(json_list::toListPacket(80, json.get()));
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->getName(), 80);
    EXPECT_EQ(packet->getInt("total"), c.total);
    EXPECT_EQ(packet->getInt("numget"), c.count);
    EXPECT_EQ(packet->getInt("start"), c.start);
    ASSERT_EQ(packet->getChildCount(), c.count);
    if (c.count) {
      EXPECT_EQ(packet->getChildren()[0]->getInt("id"), c.start);
      EXPECT_EQ(packet->getChildren()[0]->getInt("iType"), 2);
      EXPECT_EQ(packet->getChildren()[0]->getName(), 80);
    }
    engine::Ref<PageInfo> info(PageInfo::create(80, 2));
    if (c.start) {  // the earlier pages first
      engine::Ref<Packet> first(json_list::toListPacket(80, reply(0, c.start, 0).get()));
      ASSERT_TRUE(info->onLoad(first.get(), 80, 2));
    }
    ASSERT_TRUE(info->onLoad(packet.get(), 80, 2));
    EXPECT_EQ(info->hasMore(), c.hasMore);
  }
  EXPECT_EQ(json_list::listTotal(INT_MAX, 100, 0), INT_MAX);
  EXPECT_EQ(json_list::listTotal(INT_MIN, 0, 1), INT_MIN);
}

TEST(JsonList, ARowlessOrMalformedReplyLoadsNothing) {
  int traced = 0;
  trace::setSink([&traced](const std::string&) { ++traced; });
  for (const char* text :
       {"{}", "{\"data\":{}}", "{\"data\":[1]}", "{\"data\":[{},\"x\"]}", "[]", "7"}) {
    SCOPED_TRACE(text);
    traced = 0;
    engine::Ref<Obj> json = engine::Ref<Obj>::adopt(Obj::parse(text));
    EXPECT_EQ(json_list::toListPacket(70, json.get()), nullptr);
    EXPECT_EQ(traced, 1);
  }
  EXPECT_EQ(json_list::toListPacket(70, nullptr), nullptr);
  trace::setSink(nullptr);
}

}  // namespace
