// The structural test of every registered screen, popup and widget class: each builds headless,
// starts and stops (screens), shows and hides (popups) or enters and leaves a screen (widgets)
// in a running scene, gives every object back once the pool is drained, and gives each of its
// touchables a click code of its own.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/director.h"
#include "engine/scene/scene.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/ui_env.h"

// The toolkit's own doubles of a screen and a popup keep the test meaningful before (and
// besides) the program's classes.
VEXMORA_REGISTER_UI(kScreen, TestScreen, [] { return uitest::TestScreen::create(); });
VEXMORA_REGISTER_UI(kPopup, TestPopup, [] { return uitest::TestPopup::create(); });

namespace {

using engine::Director;

// Click codes (other than the unset -1) used more than once in the subtree.
std::map<int, int> repeatedCodes(engine::Node* root) {
  std::map<int, int> uses;
  std::vector<engine::Node*> pending{root};
  while (!pending.empty()) {
    engine::Node* node = pending.back();
    pending.pop_back();
    if (auto* touchable = dynamic_cast<ITouchable*>(node)) {
      if (touchable->getCode() != -1) ++uses[touchable->getCode()];
    }
    for (engine::Node* child : node->getChildren()) pending.push_back(child);
  }
  std::erase_if(uses, [](const auto& use) { return use.second < 2; });
  return uses;
}

class RegisteredClassTest : public uitest::UiTest,
                            public ::testing::WithParamInterface<std::string> {
 protected:
  const test::UiEntry& entry() const { return *test::UiRegistry::instance().find(GetParam()); }
  size_t listeners() const { return Director::getInstance().eventDispatcher().listenerCount(); }
  void expectUniqueCodes(engine::Node* node) {
    for (const auto& [code, count] : repeatedCodes(node)) {
      ADD_FAILURE() << entry().name << ": click code " << code << " used " << count << " times";
    }
  }
};

TEST_P(RegisteredClassTest, BuildsRunsAndGivesEveryObjectBack) {
  engine::Ref<engine::Scene> idle = engine::Scene::create();
  Director::getInstance().replaceScene(idle.get());
  uitest::TestScreen* host = nullptr;
  if (entry().kind != test::UiKind::kScreen) host = startScreen("Host");
  frames_.step();
  engine::AutoreleasePool::current().drain();
  int live = engine::Object::liveCount();
  size_t listening = listeners();

  engine::Node* node = entry().factory();
  ASSERT_NE(node, nullptr) << entry().name << " did not build";
  if (entry().kind == test::UiKind::kScreen) {
    auto* screen = dynamic_cast<BaseScreen*>(node);
    ASSERT_NE(screen, nullptr) << entry().name << " is not a screen";
    auto* scene = engine::Scene::create();
    scene->addChild(screen);
    env_.manager().setScreen(screen);
    Director::getInstance().replaceScene(scene);
    frames_.step(2);
    EXPECT_TRUE(screen->isStarted());
    EXPECT_TRUE(screen->hasTouchListener());
    expectUniqueCodes(screen);
    screen->onStop();
    env_.manager().setScreen(nullptr);
    Director::getInstance().replaceScene(idle.get());
  } else if (entry().kind == test::UiKind::kWidget) {
    // Touchables take part in the screen's routing, as a screen adds them.
    if (dynamic_cast<ITouchable*>(node))
      host->addTouchAndChild(node, 1);
    else
      host->addChild(node);
    frames_.step(2);
    EXPECT_TRUE(node->isRunning());
    expectUniqueCodes(node);
    node->removeFromParent();
  } else {
    auto* popup = dynamic_cast<IPopup*>(node);
    ASSERT_NE(popup, nullptr) << entry().name << " is not a popup";
    popup->show();
    frames_.step(2);
    EXPECT_TRUE(popup->isShowing());
    EXPECT_EQ(host->topPopup(), popup);
    expectUniqueCodes(node);
    popup->hide();
  }
  frames_.runFor(0.5f);  // hide delays, the listener's removal, the scene switch
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(engine::Object::liveCount(), live) << entry().name << " kept objects alive";
  EXPECT_EQ(listeners(), listening) << entry().name << " left a listener behind";
  if (host) leaveScreen(host);
}

INSTANTIATE_TEST_SUITE_P(Registry, RegisteredClassTest,
                         ::testing::ValuesIn(test::UiRegistry::instance().names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

TEST(UiRegistryTest, NamesAreUnique) {
  test::UiRegistry registry;
  EXPECT_TRUE(registry.add({"A", test::UiKind::kPopup, nullptr}));
  EXPECT_FALSE(registry.add({"A", test::UiKind::kScreen, nullptr}));
  EXPECT_EQ(registry.names(), std::vector<std::string>{"A"});
}

}  // namespace
