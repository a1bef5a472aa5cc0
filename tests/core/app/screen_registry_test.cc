#include "core/app/screen_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/trace/trace.h"

namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    trace::setSink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override { trace::setSink(nullptr); }

  ScreenRegistry registry;
  std::vector<std::string> lines;
};

TEST_F(Registry, OpensByNameAndSaysWhenAScreenIsNotBuilt) {
  std::vector<std::string> opened;
  registry.add(screen_name::kHome, [&](ScreenTransition transition, float seconds) {
    opened.push_back("home " + std::to_string(static_cast<int>(transition)) + " " +
                     std::to_string(seconds));
  });
  EXPECT_FALSE(registry.open(screen_name::kStart, ScreenTransition::Fade, 0.3f));
  EXPECT_TRUE(registry.open(screen_name::kHome, ScreenTransition::None, 0));
  EXPECT_EQ(opened, std::vector<std::string>{"home 0 0.000000"});
  EXPECT_EQ(lines, (std::vector<std::string>{"screen StartScreen not built yet",
                                             "screen HomeScreen none 0"}));

  registry.add(screen_name::kHome, nullptr);
  EXPECT_FALSE(registry.has(screen_name::kHome));
}

TEST_F(Registry, AnOpenerMayReplaceItselfWhileRunning) {
  int calls = 0;
  registry.add(screen_name::kStart, [&](ScreenTransition, float) {
    ++calls;
    registry.add(screen_name::kStart, nullptr);
  });
  EXPECT_TRUE(registry.open(screen_name::kStart, ScreenTransition::Fade, 0.3f));
  EXPECT_FALSE(registry.open(screen_name::kStart, ScreenTransition::Fade, 0.3f));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lines.front(), "screen StartScreen fade 0.3");
}

}  // namespace
