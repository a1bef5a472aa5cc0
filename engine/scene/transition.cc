/*
 * Runs the change from one scene to another as a scene of its own. Entering stops event dispatch,
 * starts the in scene and schedules updates; each update adds time and has the subclass show the
 * progress through apply. At full progress finish restores both scenes and asks the director for
 * the in scene. Leaving turns events back on and completes the hooks of both scenes.
 */
#include "engine/scene/transition.h"

#include <algorithm>

#include "engine/base/director.h"

namespace engine {

bool TransitionScene::initTransition(float duration, Scene* in) {
  if (!in) return false;
  Scene::init();
  // A zero or negative duration counts as already complete, so the first update finishes the
  // transition.
  duration_ = duration > 0 ? duration : 0;
  in_ = in;
  Scene* running = Director::getInstance().getRunningScene();
  // With nothing running, an empty scene stands in, so the other methods can use out_ without a
  // null check.
  out_ = running ? running : Scene::create();
  return in != out_.get();
}

float TransitionScene::getProgress() const {
  if (duration_ <= 0) return 1;
  return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director::getInstance().eventDispatcher().setEnabled(false);
  out_->onExitTransitionDidStart();
  if (!in_->isRunning()) in_->onEnter();
  elapsed_ = 0;
  finished_ = false;
  // Places both scenes at their starting state before the first update arrives.
  apply(0);
  scheduleUpdate();
}

void TransitionScene::update(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  apply(getProgress());
  if (getProgress() >= 1) finish();
}

void TransitionScene::finish() {
  finished_ = true;
  unscheduleUpdate();
  // The in scene must be visible and back at the origin before it takes over as the running scene.
  reset();
  Director::getInstance().replaceScene(in_.get());
}

void TransitionScene::onExit() {
  Scene::onExit();
  Director::getInstance().eventDispatcher().setEnabled(true);
  // Needed again for a transition that exits before its time is up, when finish has not run.
  reset();
  if (out_->isRunning()) out_->onExit();
  if (in_->isRunning()) in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  out_->cleanup();
}

void TransitionScene::reset() {
  in_->setVisible(true);
  in_->setPosition(0, 0);
  out_->setVisible(true);
  out_->setPosition(0, 0);
}

void TransitionScene::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
  out_->visit(context, nodeToWorld);
  in_->visit(context, nodeToWorld);
}

TransitionFade* TransitionFade::create(float duration, Scene* in, const Color3& color) {
  return createAutoreleased<TransitionFade>(duration, in, color);
}

bool TransitionFade::init(float duration, Scene* in, const Color3& color) {
  if (!initTransition(duration, in)) return false;
  overlay_ = ColorLayer::create(color, 0);
  return true;
}

void TransitionFade::apply(float progress) {
  // First half: the colour covers the out scene; second half: it uncovers the in scene.
  bool firstHalf = progress < 0.5f;
  getOutScene()->setVisible(firstHalf);
  getInScene()->setVisible(!firstHalf);
  float cover = firstHalf ? progress * 2 : (1 - progress) * 2;
  // Adding 0.5 rounds to nearest: progress 0.25 gives cover 0.5 and opacity 128, and progress 0.5
  // gives the full 255.
  overlay_->setOpacity(static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255 + 0.5f));
}

void TransitionFade::reset() {
  TransitionScene::reset();
  overlay_->setOpacity(0);
}

void TransitionFade::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
  TransitionScene::draw(context, nodeToWorld);
  overlay_->visit(context, nodeToWorld);
}

TransitionSlide* TransitionSlide::create(float duration, Scene* in, From from) {
  return createAutoreleased<TransitionSlide>(duration, in, from);
}

bool TransitionSlide::init(float duration, Scene* in, From from) {
  from_ = from;
  return initTransition(duration, in);
}

void TransitionSlide::apply(float progress) {
  float width = Director::getInstance().getVisibleSize().width;
  float sign = from_ == From::kLeft ? -1.0f : 1.0f;
  // The two scenes stay exactly one width apart. From the right with width 800, progress 0.25 puts
  // the in scene at 600 and the out scene at -200.
  getInScene()->setPosition(sign * width * (1 - progress), 0);
  getOutScene()->setPosition(-sign * width * progress, 0);
}

}  // namespace engine
