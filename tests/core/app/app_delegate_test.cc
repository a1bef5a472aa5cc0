/*
 * Checks how the application launches, adapts to the view's size, goes to the background and back,
 * and ends. Each test launches an AppDelegate over a test manager and a screen registry, then
 * reads the effects from the manager, the engine's singletons, the trace lines and the presenter's
 * notes. The director and the trace sink are shared by the whole process, so the fixture puts the
 * sizes back and removes the sink after each test.
 */
#include "core/app/app_delegate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/app/screen_registry.h"
#include "core/config/settings_keys.h"
#include "core/download/data_downloader.h"
#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "core/net/ping_network.h"
#include "core/trace/trace.h"
#include "core/tracker/smart_tracker.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/particle_system.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/local_http_server.h"
#include "tests/support/recording_screen.h"
#include "tests/support/recording_shell.h"
#include "tests/support/step_until.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_manager.h"

namespace {

using Lines = std::vector<std::string>;

// Keeps the trace lines and notes how each screen was asked for. The presenter takes the place of
// showing the screen, so a launch puts nothing on display.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    trace::setSink([this](const std::string& line) { lines.push_back(line); });
    registry.add(screen_name::kStart, [this](const Packet&) -> AbstractScreen* { return &start; });
    registry.setPresenter([this](const std::string&, AbstractScreen*, const ScreenRequest& how) {
      opened.push_back(static_cast<int>(how.transition));
      fade = how.seconds;
    });
  }
  void TearDown() override {
    // The sink captures the fixture, so it must go before the fixture does.
    trace::setSink(nullptr);
    engine::Director::getInstance().setFrameSize({1280, 768});
    engine::Director::getInstance().setDesignResolutionSize({1280, 768});
  }
  bool traced(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Declared first and so destroyed last: the registry and the start screen are gone before the
  // manager's environment is.
  test::ManagerEnv env;
  test::RecordingShell shell;
  ScreenRegistry registry;
  // What the start screen's factory builds.
  test::RecordingScreen start;
  Lines lines;
  std::vector<int> opened;
  float fade = 0;
};

TEST_F(StartUp, LaunchingSetsTheApplicationUpAndOpensTheStartScreenInAFade) {
  // Switched off beforehand, so the check after the launch proves that launching turns it on
  // again.
  env.manager().settings().setBool(settings_key::kSwitches[5].key, false);  // "Invite" off
  engine::Director::getInstance().setFrameSize({1280, 720});
  PingNetwork ping;
  {
    // Lives only in this block, because its destruction is part of what is tested.
    AppDelegate app(env.manager(), registry, &ping);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    GameManager& manager = env.manager();
    EXPECT_EQ(manager.getAppName(), "Tolk");  // the shell's product mode is off
    EXPECT_EQ(manager.getProductID(), 8);
    EXPECT_EQ(manager.getAppVersion(), "4.0.0");
    EXPECT_EQ(manager.getIpListUrl(), "");
    EXPECT_EQ(manager.getScreenInfo().name, "1280");
    // The design is 768 high and the frame 720, so a code length is divided by 768 / 720 to fit:
    // scalef(768) gives 720.
    EXPECT_FLOAT_EQ(manager.getCodeScale(), 768.0f / 720);
    EXPECT_FLOAT_EQ(entry::scalef(768), 720);
    EXPECT_FLOAT_EQ(engine::ParticleSystem::getSizeRatio(), 768.0f / 720);
    EXPECT_FLOAT_EQ(engine::Director::getInstance().getContentScaleFactor(), 768.0f / 720);
    EXPECT_EQ(engine::Director::getInstance().getVisibleSize().height, 720);
    // The order matters to the comparison: the shared pictures come before the folder of the
    // chosen design, which is last.
    EXPECT_EQ(engine::FileUtils::getInstance().searchPaths(),
              (Lines{"fonts/", "sound.bundle/", "data.bundle/", "image.bundle/public/",
                     "image.bundle/1280/"}));
    EXPECT_EQ(opened, std::vector<int>{static_cast<int>(ScreenTransition::Fade)});
    EXPECT_FLOAT_EQ(fade, 0.3f);
    EXPECT_TRUE(manager.getConfig(ConfigType::Invite));
    EXPECT_TRUE(manager.settings().getBool(settings_key::kSwitches[5].key, false));
    EXPECT_TRUE(traced("app Tolk 4.0.0 product 8 design 1280")) << testing::PrintToString(lines);
    EXPECT_TRUE(traced("screen StartScreen fade 0.3")) << testing::PrintToString(lines);
    // No connection at launch.
    EXPECT_FALSE(ping.isRunning());
  }
  // Destroying the delegate at the end of the block has ended the director.
  EXPECT_TRUE(engine::Director::getInstance().ended());
}

// The start-up wiring that no screen shows: the latency monitor's setup, the push-id query, the
// tracker's first line (the Tolk build), and the end silencing a request still under way.
TEST_F(StartUp, LaunchWiresTheMonitorPushIdAndTrackerAndTheEndSilencesAPendingRequest) {
  test::TempDir root;
  test::LocalHttpServer server(root.path());
  ASSERT_TRUE(server.running()) << server.error();
  PingNetwork ping;
  // Left over from before: start-up must replace every part of it.
  ping.setupInfo("127.0.0.2", "1");
  ping.setupTime(1, 2);
  ping.setData("abc", 3, true);
  AppAddresses addresses;
  addresses.defaultServerHost = "127.0.0.9";
  // Points the tracker at the local server, which keeps the request for the checks below.
  addresses.trackerLink = server.url("status/200");
  SmartTracker& tracker = SmartTracker::getInstance();
  shell.vexmora = false;  // the Tolk build
  // Drops the shell calls recorded so far, so the count below covers the launch alone.
  shell.take();
  {
    AppDelegate app(env.manager(), registry, &ping, addresses);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(env.manager().getAppName(), "Tolk");

    // Each value differs from what was left over: the port was "1", the times 1 and 2, and a probe
    // of one byte shows that "abc" is gone.
    const PingNetwork::Setup setup = ping.setup();
    EXPECT_EQ(setup.host, "127.0.0.9");
    EXPECT_EQ(setup.port, "8899");
    EXPECT_DOUBLE_EQ(setup.interval, 5);
    EXPECT_DOUBLE_EQ(setup.connectTimeout, 15);
    EXPECT_EQ(setup.probe.size(), 1u);

    // Launching makes other shell calls as well, so only getData with the push id's number is
    // counted.
    int pushIdQueries = 0;
    for (const test::ShellCall& call : shell.take()) {
      if (call.method == "getData" && call.ints == std::vector<int>{NativeUtil::kGcmId}) {
        ++pushIdQueries;
      }
    }
    EXPECT_EQ(pushIdQueries, 1);

    // The tracker's post has gone out; its reply waits for a frame that never comes before the
    // end.
    EXPECT_TRUE(tracker.sending());
    // Waits up to 30 s for the reply to be queued for the main thread. No frame is stepped here,
    // so the reply is still unhandled when the delegate goes.
    ASSERT_TRUE(engine::Director::getInstance().scheduler().waitForMainThreadTasks(
        std::chrono::seconds(30)));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The time and the three digits vary from run to run, so only their shape is matched. The
    // event name and the platform must follow exactly, with nothing after them.
    EXPECT_TRUE(std::regex_match(
        requests[0].body,
        std::regex(R"(\[\d\d:\d\d:\d\d\]\[\d{3}\]AppStarted: )" + env.manager().getPlatform())))
        << requests[0].body;
  }
  // stop() ended the HTTP client: the reply that had arrived is never handed to the tracker.
  test::FrameDriver frames;
  // Five frames would be enough to hand over a queued reply. The tracker still sending, with no
  // failure counted, shows that the reply was dropped and not reported as an error.
  test::stepWaiting(frames, 5);
  EXPECT_TRUE(tracker.sending());
  EXPECT_EQ(tracker.failures(), 0);
  // The tracker is a singleton, so its link and active state are cleared for the tests that
  // follow.
  tracker.setLink("");
  tracker.setActived(false);
}

TEST_F(StartUp, TheDesignFollowsTheViewsLongerSide) {
  struct Case {
    engine::Size frame;
    std::string design;
    float codeScale;
    float contentScale;
  };
  // The 800 design parts the two scales: 768 / 480 = 1.6 for code lengths but 1 for pictures. The
  // portrait view gets 1280 / 720, about 1.78, for both.
  const Case cases[] = {
      {{854, 480}, "800", 768.0f / 480, 480.0f / 480},      // 854 is under 900
      {{720, 1280}, "1280", 1280.0f / 720, 1280.0f / 720},  // portrait: by the width
  };
  // Without a factory for the start screen, the launch further down can only trace that the screen
  // is not built.
  registry.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    engine::Director::getInstance().setFrameSize(c.frame);
    // Needs no delegate: it works from the frame size set just above and writes its results to the
    // manager and the engine.
    AppDelegate::resetGLView(env.manager());
    EXPECT_EQ(env.manager().getScreenInfo().name, c.design);
    EXPECT_FLOAT_EQ(env.manager().getCodeScale(), c.codeScale);
    EXPECT_FLOAT_EQ(engine::Director::getInstance().getContentScaleFactor(), c.contentScale);
    EXPECT_FLOAT_EQ(engine::ParticleSystem::getSizeRatio(), c.codeScale);
  }
  engine::Director::getInstance().setFrameSize({854, 480});
  AppAddresses addresses;
  addresses.ipListService = "http://list.example/ip";
  AppDelegate app(env.manager(), registry, nullptr, addresses);
  app.applicationDidFinishLaunching();
  EXPECT_EQ(env.manager().getScreenInfo().name, "800");
  EXPECT_EQ(engine::FileUtils::getInstance().searchPaths().back(), "image.bundle/800/");
  // rfind from position 0 is a prefix test, so whatever the launch appends to the service's
  // address is left open.
  EXPECT_EQ(env.manager().getIpListUrl().rfind("http://list.example/ip", 0), 0u);
  EXPECT_TRUE(traced("screen StartScreen not built yet")) << testing::PrintToString(lines);
}

TEST_F(StartUp, LaunchingMakesThePackDownloaderWhichTheEndStops) {
  AppDelegate app(env.manager(), registry, nullptr);
  EXPECT_EQ(app.packs(), nullptr);
  app.applicationDidFinishLaunching();
  DataDownloader* packs = app.packs();
  ASSERT_NE(packs, nullptr);
  const std::string folder = engine::FileUtils::getInstance().writablePath() + "mavrocket/";
  EXPECT_EQ(packs->folder(), folder);
  // The temp folder lies inside the pack folder, so this one check shows that the launch has made
  // both on disk.
  EXPECT_TRUE(std::filesystem::is_directory(folder + "temp"));
  // Without a resource server a request waits in the queue; no worker starts.
  packs->requestResource("emotions", false);
  EXPECT_EQ(packs->queuedNames(), std::vector<std::string>{"emotions"});
  EXPECT_FALSE(packs->isRunning());
}

TEST_F(StartUp, ComingBackWithABacklogDropsTheConnection) {
  test::FakeConnection connection;
  test::RecordingScreen screen;
  env.manager().setMainConnection(&connection);
  AppDelegate app(env.manager(), registry, nullptr);
  app.applicationDidFinishLaunching();
  screen.attach(env.manager());
  // The limit lies between these two: ten waiting packets survive the return, while eleven are
  // thrown away and a single event takes their place.
  for (int backlog : {10, 11}) {
    SCOPED_TRACE(backlog);
    // Empties the queue, so the ten packets kept in the first round don't add to the eleven of the
    // second.
    env.manager().clearQueue(false);
    for (int i = 0; i < backlog; ++i) env.manager().pushPacket(new Packet(i));
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance().isAnimating());
    EXPECT_EQ(screen.take(), (Lines{"pause", "resume"}));
    EXPECT_EQ(env.manager().packetQueueSize(), backlog > 10 ? 0u : size_t(backlog));
    EXPECT_EQ(env.manager().eventQueueSize(), backlog > 10 ? 1u : 0u);  // 100002
  }
  // The screen and the connection are locals and die before the fixture's manager, so it must let
  // go of both here.
  screen.detach();
  env.manager().setMainConnection(nullptr);
}

}  // namespace
