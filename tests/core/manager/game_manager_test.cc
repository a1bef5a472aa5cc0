/*
 * Covers the manager's handling of data from outside: server configuration text, account fields
 * copied from a reply, the screen design chosen for a size, and the time spent in the background.
 * Tests that need a manager create a fresh one through ManagerEnv, so no configuration or account
 * data carries over.
 */
#include "core/manager/game_manager.h"

#include <gtest/gtest.h>

#include "core/json/obj.h"
#include "core/message/packet.h"
#include "tests/support/test_manager.h"

namespace {

TEST(ServerConfig, NumbersByKeyTextsByName) {
  test::ManagerEnv env;
  GameManager& manager = env.manager();
  manager.setServerConfig(R"({"5":3,"6":"3","forum":"http://forum","n":4})");
  EXPECT_EQ(manager.getServerConfig(5, 7), 3);
  EXPECT_EQ(manager.getServerConfig(6, 7), 7);  // a string is not a number
  EXPECT_EQ(manager.getServerConfig(8, 7), 7);
  EXPECT_EQ(manager.getServerData("forum"), "http://forum");
  EXPECT_EQ(manager.getServerData("n"), "");
  EXPECT_EQ(manager.getServerData("absent"), "");

  manager.setServerConfig("");  // no configuration in the reply: the old one stays
  EXPECT_EQ(manager.getServerConfig(5, 7), 3);
  // Unlike the empty reply, text that is not a JSON map discards the old configuration: key 5
  // falls back to 7 instead of 3, and the stored value remains a map.
  for (const char* bad : {"[1,2]", "not json", "7"}) {
    manager.setServerConfig(R"({"5":3})");
    manager.setServerConfig(bad);
    EXPECT_EQ(manager.getServerConfig(5, 7), 7) << bad;
    EXPECT_EQ(manager.getServer().getType(), Obj::ObjType::Map) << bad;
  }
}

TEST(AccountRecord, AddDataCopiesOnlyWhatTheReplyHas) {
  test::ManagerEnv env;
  GameManager& manager = env.manager();
  manager.getUserData().add("phone", "0900");
  auto* reply = new Packet(37);
  reply->add("mailsupport", "help@example");
  manager.addData("mailsupport", reply);
  // The reply has no phone, so the stored number must survive; a null reply must also change
  // nothing.
  manager.addData("phone", reply);
  manager.addData("mailsupport", nullptr);
  EXPECT_EQ(manager.getUserData().getString("mailsupport"), "help@example");
  EXPECT_EQ(manager.getUserData().getString("phone"), "0900");
  reply->release();
}

TEST(ScreenInfo, TheLongerSideChoosesTheDesignAndTheShorterOneTheScale) {
  struct Case {
    float width, height;
    int id;
    const char* name;
    float scale;
  };
  // A longer side of 900 or more selects design 1. The scale divides 768 by the height in
  // landscape and 1280 by the width in portrait, so 720 x 1280 gives 1280 / 720.
  const Case cases[] = {
      {1280, 720, 1, "1280", 768.0f / 720},  {854, 480, 2, "800", 768.0f / 480},
      {720, 1280, 1, "1280", 1280.0f / 720}, {900, 500, 1, "1280", 768.0f / 500},
      {899, 500, 2, "800", 768.0f / 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const ScreenInfo& info = chooseScreenInfo(c.width, c.height);
    EXPECT_EQ(info.id, c.id);
    EXPECT_EQ(info.name, c.name);
    EXPECT_FLOAT_EQ(codeScaleFor(c.width, c.height), c.scale);
  }
}

TEST(ResumeTime, TheTimeAwayIsNegativeWhenMidnightPassed) {
  test::ManagerEnv env;
  GameManager& manager = env.manager();
  constexpr float kDay = 86400;
  manager.pauseAt(kDay - 10);
  EXPECT_FLOAT_EQ(manager.getResumeTime(), kDay - 10);
  manager.resumeAt(10);
  // Resuming stores now minus the pause time, without correcting for the new day: 10 - 86390 is
  // -86380, which equals 20 - 86400.
  EXPECT_FLOAT_EQ(manager.getResumeTime(), 20 - kDay);
  manager.pauseAt(3600);
  manager.resumeAt(3700);
  EXPECT_FLOAT_EQ(manager.getResumeTime(), 100);
}

}  // namespace
