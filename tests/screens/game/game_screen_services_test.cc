// The waiting layer's time, the server notice and the login session's view of the current
// screen.
#include <string>
#include <vector>

#include "core/message/packet.h"
#include "core/net/net_event_code.h"
#include "screens/game/screen_session_view.h"
#include "tests/screens/game/screen_env.h"
#include "ui/widgets/toast.h"

namespace screentest {
namespace {

TEST_F(ScreenTest, WaitingRunsOutAndClearsTheQueueAndANoticeHidesIt) {
  ProbeScreen* screen = presentScreen("S");
  take();
  screen->showWaiting(1);
  frames_.runFor(0.5f);
  EXPECT_TRUE(screen->isWaiting());
  frames_.runFor(0.6f);
  EXPECT_FALSE(screen->isWaiting());
  frames_.step(2);
  EXPECT_EQ(take(),
            (std::vector<std::string>{
                "S event " + std::to_string(static_cast<int>(NetEventCode::ConnectionLost)),
                "global event " + std::to_string(static_cast<int>(NetEventCode::ConnectionLost))}));

  screen->showWaiting();
  engine::Ref<Packet> notice(createPacket(0, GameScreen::kNoticeFrame));
  notice->add("message", "maintenance");
  screen->routePacket(notice.get());
  EXPECT_FALSE(screen->isWaiting());
}

TEST_F(ScreenTest, SessionViewReachesTheCurrentScreenEvenBeforeItIsOnStage) {
  ScreenSessionView view;
  EXPECT_EQ(view.currentScreen(), "");
  view.popToast("nobody to show it", 3);  // no screen: nothing happens

  ProbeScreen* a = presentScreen("A");
  ProbeScreen* b = ProbeScreen::create("B", &log_);
  a->startTransition(b, GameScreen::TransType::Fade, nullptr, false);
  EXPECT_EQ(view.currentScreen(), "B");
  view.popToast("welcome back", 3);
  view.showWaiting(5);
  EXPECT_EQ(b->getToast(), nullptr) << "kept until the switch";
  frames_.runFor(0.5f);
  ASSERT_NE(b->getToast(), nullptr);
  EXPECT_EQ(b->getToast()->getLabel()->getString(), "welcome back");
  EXPECT_TRUE(b->isWaiting());
  view.hideWaiting();
  EXPECT_FALSE(b->isWaiting());
}

}  // namespace
}  // namespace screentest
