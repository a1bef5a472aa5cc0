/*
 * Checks that a screen registry builds screens by name through factories, then hands them to a
 * presenter or, without one, makes them the manager's current screen. The factories here return
 * one shared recording screen or null, and the captured trace lines show what was tried and how it
 * ended.
 */
#include "core/app/screen_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_manager.h"

namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    trace::setSink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    trace::setSink(nullptr);
    // Members are destroyed in reverse order, home before env, so the manager must drop its
    // pointer to home first.
    env.manager().setScreen(nullptr);
  }

  test::ManagerEnv env;
  test::RecordingScreen home;
  ScreenRegistry registry;
  std::vector<std::string> lines;
};

TEST_F(Registry, OpensByNameAndSaysWhenAScreenIsNotBuilt) {
  int builds = 0;
  registry.add(screen_name::kHome, [&](const Packet&) -> AbstractScreen* {
    ++builds;
    return &home;
  });
  std::vector<std::string> opened;
  registry.setPresenter(
      [&](const std::string& name, AbstractScreen* screen, const ScreenRequest& how) {
        EXPECT_EQ(screen, &home);
        opened.push_back(name + " " + std::to_string(static_cast<int>(how.transition)) + " " +
                         std::to_string(how.seconds) + (how.setBack ? " back" : ""));
      });
  // No factory has this name yet, so open gives false and the presenter is not called.
  EXPECT_FALSE(registry.open(screen_name::kStart, ScreenTransition::Fade, 0.3f));
  EXPECT_TRUE(registry.open(screen_name::kHome, ScreenTransition::None, 0));
  // The seconds are left unset, so the default of 0.25 shows up in both the presenter's note and
  // the trace.
  ScreenRequest slide;
  slide.transition = ScreenTransition::Slide;
  slide.setBack = true;
  EXPECT_EQ(registry.open(screen_name::kHome, slide), &home);
  EXPECT_EQ(opened,
            (std::vector<std::string>{"HomeScreen 0 0.000000", "HomeScreen 2 0.250000 back"}));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"screen StartScreen not built yet",
                                      "screen HomeScreen none 0", "screen HomeScreen slide 0.25"}));
  // Built without being shown.
  EXPECT_EQ(registry.create(screen_name::kHome), &home);
  // Two opens and one create make three builds: the registry does not reuse a screen it built
  // before.
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(opened.size(), 2u);

  // A null factory takes the name out of the registry.
  registry.add(screen_name::kHome, nullptr);
  EXPECT_FALSE(registry.has(screen_name::kHome));
}

TEST_F(Registry, WithoutAPresenterTheScreenBecomesCurrentAndAFailedBuildChangesNothing) {
  registry.add(screen_name::kHome, [&](const Packet&) -> AbstractScreen* { return &home; });
  registry.add(screen_name::kBoard, [](const Packet&) -> AbstractScreen* { return nullptr; });
  EXPECT_TRUE(registry.open(screen_name::kHome, ScreenTransition::Fade, 0.3f));
  EXPECT_EQ(env.manager().getScreen(), &home);
  // Drops the first open's line, so only the failed one is compared.
  lines.clear();
  EXPECT_FALSE(registry.open(screen_name::kBoard, ScreenTransition::Fade, 0.3f));
  EXPECT_EQ(env.manager().getScreen(), &home);
  // The attempt is traced before the result of the build is known, so a failure leaves two lines.
  EXPECT_EQ(lines, (std::vector<std::string>{"screen BoardScreen fade 0.3",
                                             "screen BoardScreen failed to build"}));
}

TEST_F(Registry, TheFactoryIsGivenTheArgumentsTheScreenIsMadeWith) {
  std::vector<std::string> made;
  registry.add(screen_name::kAchieve, [&](const Packet& args) -> AbstractScreen* {
    // The number 1 added below is read back as the text "1"; a packet without a type gives "none".
    made.push_back(args.getString("type", "none"));
    return &home;
  });
  Packet news;
  news.add("type", 1);
  ScreenRequest request;
  request.args = &news;
  EXPECT_EQ(registry.open(screen_name::kAchieve, request), &home);
  EXPECT_EQ(registry.create(screen_name::kAchieve, &news), &home);
  // Without arguments the factory reads an empty packet.
  EXPECT_TRUE(registry.open(screen_name::kAchieve, ScreenTransition::Fade, 0.3f));
  EXPECT_EQ(registry.create(screen_name::kAchieve), &home);
  EXPECT_EQ(made, (std::vector<std::string>{"1", "1", "none", "none"}));
}

TEST_F(Registry, AFactoryMayReplaceItselfWhileRunning) {
  int calls = 0;
  registry.add(screen_name::kStart, [&](const Packet&) -> AbstractScreen* {
    ++calls;
    // Removes the factory in the middle of its own call. The lambda still reads a capture on the
    // next line, so the registry has to run a copy that outlives the removed entry.
    registry.add(screen_name::kStart, nullptr);
    return &home;
  });
  EXPECT_TRUE(registry.open(screen_name::kStart, ScreenTransition::Fade, 0.3f));
  // The first run took the name out, so this open finds nothing and calls stays at 1.
  EXPECT_FALSE(registry.open(screen_name::kStart, ScreenTransition::Fade, 0.3f));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lines.front(), "screen StartScreen fade 0.3");
}

}  // namespace
