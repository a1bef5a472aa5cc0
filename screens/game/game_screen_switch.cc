// The screen switch and the loading queue of GameScreen.

#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "core/tracker/smart_tracker.h"
#include "engine/actions/instant_actions.h"
#include "engine/base/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "screens/game/game_screen.h"
#include "screens/registry/screen_factory.h"
#include "ui/widgets/toast.h"

namespace {

constexpr const char* kLoaderKey = "exeLoad";
constexpr const char* kDrainKey = "loadingDrain";

const char* typeName(GameScreen::TransType type) {
  switch (type) {
    case GameScreen::TransType::None:
      return "none";
    case GameScreen::TransType::Slide:
      return "slide";
    default:
      return "fade";
  }
}

}  // namespace

GameScreen* GameScreen::startTransition(GameScreen* next, TransType type, Packet* packet,
                                        bool setBack, bool traced) {
  if (!next || next == this) return next;
  engine::Ref<GameScreen> keep(this);
  onStop();
  hideWaiting();
  if (SuperManager* manager = SuperManager::getInstance()) manager->setScreen(next);
  if (!traced) trace::emit("screen", next->getName() + " " + typeName(type));

  // A switch still under way is replaced: its target stays off stage.
  abandonSwitch();
  next_ = next;
  handed_ = packet;

  if (next->getLoaded()) {
    if (next->toast_) next->toast_->setVisible(false);
    for (IPopup* popup : next->getPopups()) {
      engine::Ref<engine::Node> hold(popup->getPopupNode());
      popup->hide();
    }
  }
  next->setTransType(type);
  if (setBack) next->setBackScreen(this);

  // The scene switch is always the first task, ahead of any that waited already.
  // The task names the screen being left without holding it (that screen holds this one); a
  // screen that goes first takes its task back (abandonSwitch).
  next->awaitingSwitch_ = true;
  next->switchFrom_ = this;
  // When two screens asked for it, the task of the newer one (first in the queue) puts it on
  // stage and the other finds it there already.
  next->tasks_.push_front([next, type] {
    if (next->awaitingSwitch_) next->switchSceneTask(next->switchFrom_, type);
  });

  loadDelay_ = kLoadDelay;
  schedule([this](float dt) { exeLoad(dt); }, 0, kLoaderKey);
  return next;
}

void GameScreen::abandonSwitch() {
  if (!next_ || next_->switchFrom_ != this) return;
  next_->switchFrom_ = nullptr;
  next_->awaitingSwitch_ = false;
  if (!next_->tasks_.empty()) next_->tasks_.pop_front();
}

void GameScreen::exeLoad(float dt) {
  if (loadDelay_ > 0) {
    loadDelay_ -= dt;
    return;
  }
  engine::Ref<GameScreen> keep(this);
  engine::Ref<GameScreen> next = next_;
  // Once next is on stage (put there by this switch or by another screen's), the rest of its
  // queue runs there: this screen lets go of it.
  if (!next || !next->loadingStep() || !next->awaitingSwitch_) {
    unschedule(kLoaderKey);
    next_ = nullptr;
    handed_ = nullptr;
  }
}

void GameScreen::switchSceneTask(GameScreen* old, TransType type) {
  engine::Ref<GameScreen> keep(this);
  engine::Ref<Packet> packet;
  switchFrom_ = nullptr;
  if (old) {
    old->unschedule(kLoaderKey);
    if (old->next_.get() != this) return;  // superseded by a later switch
    packet = old->handed_;
    // The screen being left lets go of this one now: with a back screen the two would
    // otherwise hold each other for ever.
    old->handed_ = nullptr;
    old->next_ = nullptr;
  }
  putOnStage(type, kTransitionSeconds, packet.get());
}

void GameScreen::putOnStage(TransType type, float seconds, Packet* packet) {
  engine::Ref<GameScreen> keep(this);
  awaitingSwitch_ = false;
  engine::Scene* scene = engine::Scene::create();
  engine::Scene* shown = scene;
  if (type == TransType::Slide) {
    shown = engine::TransitionSlide::create(
        seconds, scene,
        loaded_ ? engine::TransitionSlide::From::kLeft : engine::TransitionSlide::From::kRight);
  } else if (type != TransType::None) {
    shown = engine::TransitionFade::create(seconds, scene);
  }
  engine::Director::getInstance().replaceScene(shown);
  if (getParent()) removeFromParentAndCleanup(false);
  if (loaded_) {
    onResume();
  } else {
    loaded_ = true;
    init();
  }
  SmartTracker& tracker = SmartTracker::getInstance();
  if (tracker.getActived()) tracker.send("GotoScreen: " + getName());
  scene->addChild(this);
  if (packet) onPacket(packet);
  // Runs once the screen is in the running scene (its actions wait until then).
  runAction(engine::CallFunc::create([this] { runAllLoadingSteps(); }));
}

void GameScreen::present(GameScreen* next, TransType type, float seconds, Packet* packet) {
  if (!next) return;
  engine::Ref<GameScreen> keep(next);
  // The registry that presents it has traced the switch with its timing.
  if (SuperManager* manager = SuperManager::getInstance()) manager->setScreen(next);
  next->setTransType(type);
  next->putOnStage(type, seconds, packet);
}

void GameScreen::addLoadingTask(Task task) {
  if (!task) return;
  tasks_.push_back(std::move(task));
  // Without a switch coming, nothing else would run the queue.
  if (!awaitingSwitch_) scheduleDrain();
}

void GameScreen::scheduleDrain() {
  scheduleOnce(
      [this](float) {
        if (!awaitingSwitch_) runAllLoadingSteps();
      },
      0, kDrainKey);
}

bool GameScreen::loadingStep() {
  if (tasks_.empty()) return false;
  engine::Ref<GameScreen> keep(this);
  Task task = std::move(tasks_.front());
  tasks_.pop_front();
  task();
  return !tasks_.empty();
}

void GameScreen::runAllLoadingSteps() {
  engine::Ref<GameScreen> keep(this);
  while (loadingStep()) {
  }
}

GameScreen* GameScreen::gotoHomeScreen() {
  SuperManager* manager = SuperManager::getInstance();
  GameScreen* current = manager ? manager->getScreen<GameScreen*>() : nullptr;
  if (current && current->getName() == screen_name::kHome) {
    current->hideWaiting();
    return current;
  }
  GameScreen* home = ScreenFactory::getInstance().open(screen_name::kHome, TransType::None);
  if (home && manager) manager->setDispatchDelay(kHomeDispatchDelay);
  return home;
}
