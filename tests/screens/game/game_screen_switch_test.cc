// The screen switch: the new screen current at once, its scene 0.06 s later behind a 0.25 s
// transition, the handed packet after its init and before its other tasks, back screens
// resumed, and every screen given back once nobody holds it.
#include <string>
#include <vector>

#include "core/message/packet.h"
#include "engine/base/director.h"
#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "screens/registry/screen_factory.h"
#include "tests/screens/game/screen_env.h"
#include "tests/support/ui_registry.h"
#include "ui/widgets/toast.h"

VEXMORA_REGISTER_UI(kScreen, GameScreen, [] {
  // Static because the probe is given the log's address and outlives this call.
  static std::vector<std::string> log;
  auto* screen = screentest::ProbeScreen::create("Probe", &log);
  screen->setLoaded(true);
  screen->init();
  return screen;
});

namespace screentest {
namespace {

using engine::Director;
using Type = GameScreen::TransType;

// Objects alive with an empty scene running: what must remain once every screen is gone.
int idleCount() {
  // The new scene takes over during the step, and draining the pool then frees what was
  // autoreleased. Counting earlier would include objects that are about to go.
  Director::getInstance().replaceScene(engine::Scene::create());
  Director::getInstance().step(1.0f / 60);
  engine::AutoreleasePool::current().drain();
  return engine::Object::liveCount();
}

TEST_F(ScreenTest, SwitchWaitsThenFadesAndHandsThePacketAfterInit) {
  ProbeScreen* a = presentScreen("A");
  ProbeScreen* b = ProbeScreen::create("B", &log_);
  // B is not current yet, so the toast waits among its tasks until B is on stage.
  b->popToast("queued before the switch", 3);
  take();
  engine::Ref<Packet> packet(createPacket(7, 0));
  a->startTransition(b, Type::Fade, packet.get(), false);
  // The manager points to B at once and A stops being started, long before B's scene is there.
  EXPECT_EQ(env_.manager().getScreen(), b);
  EXPECT_FALSE(a->isStarted());

  frames_.runFor(0.04f);
  EXPECT_TRUE(take().empty()) << "built before the 0.06 s delay";
  // 0.08 seconds in total, past the delay but still inside the transition.
  frames_.runFor(0.04f);
  // The packet goes straight to the screen and not down the chain: otherwise "global packet 7"
  // would follow, since B does not take it.
  EXPECT_EQ(take(), (std::vector<std::string>{"B init", "B packet 7"}));
  auto* fade = dynamic_cast<engine::TransitionFade*>(Director::getInstance().getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), GameScreen::kTransitionSeconds);
  EXPECT_FALSE(b->isStarted());

  // 0.08 + 0.3 = 0.38 seconds, past the end of the fade at about 0.31.
  frames_.runFor(0.3f);
  EXPECT_TRUE(b->isStarted());
  ASSERT_NE(b->getToast(), nullptr) << "the queued toast ran after the switch";
  EXPECT_EQ(b->getToast()->getLabel()->getString(), "queued before the switch");
}

TEST_F(ScreenTest, NothingIsDispatchedWhileTheSwitchRuns) {
  ProbeScreen* a = presentScreen("A");
  ProbeScreen* b = ProbeScreen::create("B", &log_);
  a->startTransition(b, Type::Fade, nullptr, false);
  env_.manager().pushPacket(new Packet(5));
  // Stops just short of 0.31, where the switch ends. The packet must still be queued, while lines
  // such as "B init" are allowed.
  frames_.runFor(0.3f);
  for (const std::string& line : take()) EXPECT_EQ(line.find("packet"), std::string::npos) << line;
  frames_.runFor(0.1f);
  // Once dispatching resumes, the packet takes the full chain; B refuses it, so the shared
  // handlers see it too.
  EXPECT_EQ(take(), (std::vector<std::string>{"B packet 5", "global packet 5"}));
}

struct TypeCase {
  Type type;
  bool transition;
};

TEST_F(ScreenTest, TransitionKinds) {
  // 9 is no named kind and checks the fallback, which is a fade.
  for (TypeCase c : {TypeCase{Type::None, false}, TypeCase{Type::Fade, true},
                     TypeCase{Type::Slide, true}, TypeCase{static_cast<Type>(9), true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ProbeScreen* a = presentScreen("A");
    a->startTransition(ProbeScreen::create("B", &log_), c.type, nullptr, false);
    // Late enough for B's scene to be up, early enough for a transition to be still running. With
    // None the running scene is B's own.
    frames_.runFor(0.08f);
    engine::Scene* running = Director::getInstance().getRunningScene();
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(running) != nullptr, c.transition);
    if (c.type == static_cast<Type>(9)) {
      EXPECT_NE(dynamic_cast<engine::TransitionFade*>(running), nullptr) << "others fade";
    }
    frames_.runFor(0.3f);
    EXPECT_TRUE(dynamic_cast<GameScreen*>(env_.manager().getScreen())->isStarted());
  }
}

TEST_F(ScreenTest, BackScreenIsResumedNotRebuiltAndBothScreensAreGivenBack) {
  // The baseline is taken with an empty scene running, the same state the test returns to before
  // it counts again.
  const int before = idleCount();
  {
    ProbeScreen* a = presentScreen("A");
    ProbeScreen* b = ProbeScreen::create("B", &log_);
    // The last argument makes A the back screen of B, so A is held while B is on stage and can be
    // resumed later.
    a->startTransition(b, Type::Slide, nullptr, true);
    frames_.runFor(0.5f);
    ASSERT_TRUE(b->isStarted());
    EXPECT_EQ(b->getBackScreen(), a);
    take();

    // B has no popup open, so the key goes on to the screen, which switches back to A.
    EXPECT_TRUE(b->backPressed(false));
    frames_.runFor(0.08f);
    // Resumed and not rebuilt: "A init" must not appear here.
    EXPECT_EQ(take(), std::vector<std::string>{"A resume"});
    frames_.runFor(0.3f);
    EXPECT_TRUE(a->isStarted());
  }
  // The screen left behind is released with its scene; the one on stage with the next.
  Director::getInstance().replaceScene(engine::Scene::create());
  // The manager must stop pointing to A before the objects are counted.
  env_.manager().setScreen(nullptr);
  frames_.step(2);
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST_F(ScreenTest, GoingBackSlidesInFromTheLeftResumesAndDropsThePopupsLeftOpen) {
  ProbeScreen* a = presentScreen("A");
  // Held by the test so the popup can still be examined after A has dropped it.
  engine::Ref<ProbePopup> popup(ProbePopup::create("left open", &log_));
  popup->show();
  frames_.step();
  ASSERT_EQ(a->topPopup(), popup.get());
  ProbeScreen* b = ProbeScreen::create("B", &log_);
  a->startTransition(b, Type::Slide, nullptr, true);
  // The slide has only just begun, so the incoming scene is still off its final place and the sign
  // of x tells which side it comes from.
  frames_.runFor(0.08f);
  auto* slide = dynamic_cast<engine::TransitionSlide*>(Director::getInstance().getRunningScene());
  ASSERT_NE(slide, nullptr);
  EXPECT_GT(slide->getInScene()->getPosition().x, 0) << "a new screen comes in from the right";
  frames_.runFor(0.4f);
  take();

  ASSERT_TRUE(b->backPressed(false));
  frames_.runFor(0.08f);
  EXPECT_EQ(take(), std::vector<std::string>{"A resume"});
  slide = dynamic_cast<engine::TransitionSlide*>(Director::getInstance().getRunningScene());
  ASSERT_NE(slide, nullptr);
  EXPECT_LT(slide->getInScene()->getPosition().x, 0) << "going back comes in from the left";
  // The popup is already gone while the slide runs, so A does not come into view with it. It is
  // off the list, no longer showing and without a parent.
  EXPECT_TRUE(a->getPopups().empty());
  EXPECT_FALSE(popup->isShowing());
  EXPECT_EQ(popup->getParent(), nullptr);
  frames_.runFor(0.3f);
  EXPECT_TRUE(a->isStarted());
  EXPECT_EQ(a->topPopup(), nullptr);
}

TEST_F(ScreenTest, WhatAScreenAsksForWhileItBuildsRunsRightAfterTheHandedPacket) {
  ProbeScreen* a = presentScreen("A");
  ProbeScreen* b = ProbeScreen::create("B", &log_);
  // The hook runs inside init(), when the handed packet has not been delivered yet. Both requests
  // must wait behind it.
  b->onInit = [this](ProbeScreen& screen) {
    screen.popToast("built and greeting", 3);
    screen.addLoadingTask([this] { log_.push_back("B task"); });
  };
  take();
  engine::Ref<Packet> packet(createPacket(9, 0));
  a->startTransition(b, Type::Fade, packet.get(), false);
  // 0.1 seconds is still inside the fade, so these tasks do not wait for the transition to end.
  frames_.runFor(0.1f);
  EXPECT_EQ(take(), (std::vector<std::string>{"B init", "B packet 9", "B task"}));
  ASSERT_NE(b->getToast(), nullptr);
  EXPECT_EQ(b->getToast()->getLabel()->getString(), "built and greeting");
  EXPECT_EQ(b->pendingTasks(), 0u);
}

TEST_F(ScreenTest, ASwitchAskedForWhileAnotherWaitsEndsOnTheNewestScreen) {
  // A and B are held to be looked at after their scenes have let them go.
  engine::Ref<ProbeScreen> a(presentScreen("A"));
  engine::Ref<ProbeScreen> b(ProbeScreen::create("B", &log_));
  a->startTransition(b.get(), Type::None, nullptr, false);
  // Inside the 0.06 second delay, so B is current but not yet on stage when it asks for C itself.
  frames_.runFor(0.02f);
  ProbeScreen* c = ProbeScreen::create("C", &log_);
  b->startTransition(c, Type::None, nullptr, false);
  EXPECT_EQ(env_.manager().getScreen(), c);
  // Long enough for both switches to have come due. The older one must not bring B back over C.
  frames_.runFor(0.5f);
  EXPECT_EQ(env_.manager().getScreen(), c);
  EXPECT_TRUE(c->isStarted());
  EXPECT_TRUE(c->isRunning());
  EXPECT_FALSE(b->isRunning());
  // Neither screen may stay stuck in a switch, neither the one whose switch was overtaken nor the
  // one that asked last.
  EXPECT_FALSE(a->isSwitching());
  EXPECT_FALSE(b->isSwitching());
}

TEST_F(ScreenTest, AScreenAskedForByTwoScreensComesOnStageOnce) {
  // Held to be looked at after its scene has let it go.
  engine::Ref<ProbeScreen> a(presentScreen("A"));
  engine::Ref<ProbeScreen> other(ProbeScreen::create("Other", &log_));
  ProbeScreen* b = ProbeScreen::create("B", &log_);
  take();
  a->startTransition(b, Type::None, nullptr, false);
  // The second request names a screen that is already on its way in. It must neither build B again
  // nor resume it.
  other->startTransition(b, Type::None, nullptr, false);
  frames_.runFor(0.5f);
  EXPECT_EQ(take(), std::vector<std::string>{"B init"}) << "built once, never resumed";
  EXPECT_TRUE(b->isStarted());
  // The second switch must leave no task behind in B's queue.
  EXPECT_EQ(b->pendingTasks(), 0u);
  EXPECT_FALSE(a->isSwitching());
  EXPECT_FALSE(other->isSwitching());
}

TEST_F(ScreenTest, AScreenWithABackScreenDoesNotKeepItsOpenerAlive) {
  const int before = idleCount();
  ProbeScreen* a = presentScreen("A");
  ProbeScreen* b = ProbeScreen::create("B", &log_);
  // With a task waiting besides the switch, the loader used to stop before letting go of B.
  b->popToast("waits for the switch", 3);
  a->startTransition(b, Type::Fade, nullptr, true);
  frames_.runFor(0.5f);
  // B holds A as its back screen; A must not hold B any more.
  EXPECT_FALSE(a->isSwitching());
  Director::getInstance().replaceScene(engine::Scene::create());
  env_.manager().setScreen(nullptr);
  frames_.step(2);
  engine::AutoreleasePool::current().drain();
  // Two screens holding each other would keep both reference counts above zero, and the count
  // would stay over the baseline.
  EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST_F(ScreenTest, BackKeyClosesOnlyTheNewestPopupAndCanBackFalseStays) {
  ProbeScreen* a = presentScreen("A");
  ProbeScreen* b = ProbeScreen::create("B", &log_);
  a->startTransition(b, Type::None, nullptr, true);
  frames_.runFor(0.2f);
  engine::Ref<ProbePopup> popup(ProbePopup::create("p", &log_));
  popup->show();
  frames_.step();
  // The press is used up by the popup: B stays current although it has a back screen to go to.
  EXPECT_TRUE(b->backPressed(false));
  frames_.runFor(0.2f);
  EXPECT_EQ(env_.manager().getScreen(), b);
  EXPECT_FALSE(popup->isShowing());

  // A screen that refuses to go back still reports the key as handled, but nothing changes.
  b->allowBack = false;
  EXPECT_TRUE(b->backPressed(false));
  frames_.runFor(0.2f);
  EXPECT_EQ(env_.manager().getScreen(), b);
  b->allowBack = true;
  EXPECT_TRUE(b->backPressed(false));
  // No frame is needed: A is current as soon as the switch is asked for.
  EXPECT_EQ(env_.manager().getScreen(), a);
}

TEST_F(ScreenTest, TaskQueuedOnTheCurrentScreenStillRuns) {
  ProbeScreen* a = presentScreen("A");
  int runs = 0;
  // A is already started, so no switch will come to run its queue; the task has to be run by the
  // ordinary frames.
  a->addLoadingTask([&runs] { ++runs; });
  frames_.step(2);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(a->pendingTasks(), 0u);
  EXPECT_FALSE(a->loadingStep()) << "an empty queue is harmless";
}

TEST_F(ScreenTest, RegistryOpensByNameAndUnknownNamesDoNothing) {
  ScreenFactory& factory = ScreenFactory::getInstance();
  // The factory is shared between tests and its builders capture this fixture, so it is cleared
  // both before and after use.
  factory.clear();
  factory.add(screen_name::kHome,
              [this](const Packet&) { return ProbeScreen::create("HomeScreen", &log_); });
  ProbeScreen* a = presentScreen("A");
  take();
  // An unknown name gives null and starts no switch: A stays current and started.
  EXPECT_EQ(factory.open("NoSuchScreen", Type::Fade), nullptr);
  EXPECT_EQ(env_.manager().getScreen(), a);
  EXPECT_TRUE(a->isStarted());

  // A has no back screen, so going back leads to the home screen, which also sets the home
  // dispatch delay.
  EXPECT_TRUE(a->back());
  EXPECT_FLOAT_EQ(env_.manager().getDispatchDelay(), GameScreen::kHomeDispatchDelay);
  auto* home = dynamic_cast<GameScreen*>(env_.manager().getScreen());
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->getName(), screen_name::kHome);
  frames_.runFor(0.2f);
  EXPECT_EQ(take(), std::vector<std::string>{"HomeScreen init"});
  // Already home: no new screen, only its waiting layer goes.
  home->showWaiting();
  EXPECT_EQ(GameScreen::gotoHomeScreen(), home);
  EXPECT_FALSE(home->isWaiting());
  frames_.runFor(0.2f);
  // Neither an init nor a resume was logged, so the home screen was left as it stood.
  EXPECT_TRUE(take().empty());
  factory.clear();
}

TEST_F(ScreenTest, StartUpAndTheFactoryShareOneRegistry) {
  ScreenFactory& factory = ScreenFactory::getInstance();
  ScreenRegistry& registry = ScreenRegistry::getInstance();
  factory.clear();
  factory.add(screen_name::kStart,
              [this](const Packet&) { return ProbeScreen::create("StartScreen", &log_); });
  // Added through the factory and found through the registry: both work on one table.
  EXPECT_TRUE(registry.has(screen_name::kStart)) << "no second table";
  // Start-up's call, with no screen current: the screen is put on stage directly.
  ASSERT_TRUE(registry.open(screen_name::kStart, ScreenTransition::Fade, 0.3f));
  auto* start = dynamic_cast<GameScreen*>(env_.manager().getScreen());
  ASSERT_NE(start, nullptr);
  frames_.runFor(0.5f);
  EXPECT_EQ(take(), std::vector<std::string>{"StartScreen init"});
  EXPECT_TRUE(start->isStarted());

  // The session's call switches from the current screen, 0.06 s later.
  factory.add(screen_name::kHome,
              [this](const Packet&) { return ProbeScreen::create("HomeScreen", &log_); });
  // Now a screen is current, so opening goes through a switch and the start screen stops being
  // started at once.
  ASSERT_TRUE(registry.open(screen_name::kHome, ScreenTransition::None, 0));
  EXPECT_FALSE(start->isStarted());
  frames_.runFor(0.2f);
  EXPECT_EQ(take(), std::vector<std::string>{"HomeScreen init"});

  // A screen that is no game screen is built but not shown.
  struct Plain : AbstractScreen {
    void RecvPacket(Packet*) override {}
    void RecvEvent(LocalEvent*) override {}
    void onPause() override {}
    void onResume() override {}
    void onPingChanged(bool) override {}
  } plain;
  registry.add("Plain", [&plain](const Packet&) -> AbstractScreen* { return &plain; });
  AbstractScreen* current = env_.manager().getScreen();
  // The builder does run, but its result is no GameScreen, so open() returns null and the current
  // screen stays.
  EXPECT_EQ(factory.open("Plain", Type::Fade), nullptr);
  EXPECT_EQ(env_.manager().getScreen(), current);
  // Replaces the builder, which captured the local by reference and must not be called after the
  // test ends.
  registry.add("Plain", nullptr);

  // A registry of a test's own opens the same game screens the same way.
  ScreenRegistry own;
  // Makes the factory's screens available in the separate registry, so the open() below goes
  // through that one and still brings a game screen on stage.
  factory.exposeTo(own);
  ASSERT_TRUE(own.open(screen_name::kStart, ScreenTransition::Fade, 0.25f));
  frames_.runFor(0.5f);
  EXPECT_EQ(take(), std::vector<std::string>{"StartScreen init"});
  // current is the home screen from above, so this shows that a new start screen has taken its
  // place.
  EXPECT_NE(env_.manager().getScreen(), current);
  factory.clear();
}

}  // namespace
}  // namespace screentest
