// The home screen built headless: the age icon in restricted mode, lobby data 130 badges, and
// the logout confirmation.
#include "lobby/home/home_screen.h"

#include <gtest/gtest.h>

#include "core/json/obj.h"
#include "core/message/packet.h"
#include "core/protocol/frame.h"
#include "engine/base/object.h"
#include "tests/support/engine_reset.h"
#include "tests/support/test_manager.h"
#include "tests/support/ui_registry.h"

VEXMORA_REGISTER_UI(kScreen, HomeScreen, [] {
  auto* screen = HomeScreen::create();
  screen->setLoaded(true);
  screen->init();
  return screen;
});

namespace {

class HomeScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { test::resetEngine(); }
  void TearDown() override { env_.manager().setScreen(nullptr); }
  // Current, as the waiting layer and the dialogs show only on the current screen.
  HomeScreen* build() {
    screen_ = HomeScreen::create();
    screen_->setLoaded(true);
    screen_->init();
    env_.manager().setScreen(screen_.get());
    return screen_.get();
  }
  test::ManagerEnv env_;
  engine::Ref<HomeScreen> screen_;
};

TEST_F(HomeScreenTest, RestrictedModeShowsTheAgeIconInPlaceOfHelp) {
  EXPECT_EQ(build()->topIconCode(5), 5);
  env_.manager().setForeign(true);
  EXPECT_EQ(build()->topIconCode(5), HomeScreen::kAgeIconCode);
}

TEST_F(HomeScreenTest, LobbyDataSetsBadgesAndLeavesTheAccountName) {
  HomeScreen* screen = build();
  Packet& account = env_.manager().getUserData();
  account.add("username", "player1");
  engine::Ref<Packet> reply(createPacket(-1, protocol::kFrameJson));
  const char* text =
      R"({"type":130,"ec":0,"data":{"badge":{"alert":1,"mail":2,"friend":3,"loc":4,"spin":5,)"
      R"("username":"other","junk":1}}})";
  reply->fromJson(text, static_cast<int>(std::char_traits<char>::length(text)));
  EXPECT_TRUE(screen->onPacket(reply.get()));
  EXPECT_EQ(account.getString("username"), "player1");
  EXPECT_FALSE(account.contain("junk"));
  EXPECT_EQ(screen->topBadge(1), 3);
  EXPECT_EQ(screen->topBadge(3), 3);
  EXPECT_EQ(screen->gridBadge(14), 4);
  EXPECT_EQ(screen->gridBadge(13), 5);

  const char* plain = R"({"type":130,"ec":0,"data":{"tour":{}}})";
  reply->fromJson(plain, static_cast<int>(std::char_traits<char>::length(plain)));
  EXPECT_TRUE(screen->onPacket(reply.get()));
  EXPECT_EQ(screen->topBadge(1), 3) << "no badge: the badges stay";
  const char* other = R"({"type":131,"ec":0,"data":{}})";
  reply->fromJson(other, static_cast<int>(std::char_traits<char>::length(other)));
  EXPECT_FALSE(screen->onPacket(reply.get()));
}

TEST_F(HomeScreenTest, BackAsksBeforeLoggingOutAndCancelOnlyCloses) {
  HomeScreen* screen = build();
  EXPECT_TRUE(screen->back());
  ASSERT_TRUE(screen->lastConfirm());
  EXPECT_TRUE(screen->lastConfirm()(HomeScreen::kCancelCode));
  EXPECT_FALSE(screen->isWaiting());
  EXPECT_TRUE(screen->lastConfirm()(0));
  EXPECT_TRUE(screen->isWaiting());
}

}  // namespace
