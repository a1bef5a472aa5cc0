/*
 * Runs the frame loop and owns the change from one scene to the next. replaceScene only records a
 * request in next_; step acts on it through switchScene once updates, actions and phases are done,
 * so the new scene is visited in that same frame. A capture request waits in captureCanvas_ and
 * captureDone_ until the next visit in the same way. The view functions share one scale and one
 * origin, which makes the two point conversions inverses of each other.
 */
#include "engine/base/director.h"

#include <algorithm>

#include "engine/base/object.h"
#include "engine/scene/render_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"

namespace engine {

Director& Director::getInstance() {
  // Never destroyed: nodes still held at exit must not outlive the scheduler they unschedule from.
  static Director* director = new Director();
  return *director;
}

void Director::step(float dt) {
  if (!animating_) {
    // A waiting scene or capture stays queued while animation is stopped.
    AutoreleasePool::current().drain();
    return;
  }
  deltaTime_ = dt;
  actionManager_.beginFrame();
  scheduler_.runMainThreadTasks();
  if (!paused_) {
    scheduler_.update(dt);
    actionManager_.update(dt);
  }
  for (auto& phase : phases_) phase(dt);
  if (next_) switchScene();
  // Both halves of the request are cleared before use, so a capture happens once and `done` may
  // ask for another, which the next frame serves.
  Canvas* canvas = std::exchange(captureCanvas_, nullptr);
  visitRunningScene(canvas);
  if (auto done = std::exchange(captureDone_, nullptr)) done();
  actionManager_.endFrame();
  AutoreleasePool::current().drain();
  ++frames_;
  totalTime_ += dt;
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  // With another scene already waiting, even the running scene is accepted and takes its place:
  // the last request wins.
  if (scene == running_.get() && !next_) return;
  next_ = scene;
}

void Director::switchScene() {
  // This reference keeps the old scene alive through its exit hooks, after running_ has let go of
  // it. next_ is emptied before any hook runs, so a replaceScene from a hook waits for the next
  // frame's switch.
  Ref<Scene> old = running_;
  Ref<Scene> incoming = std::exchange(next_, nullptr);
  auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
  bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming.get()) != nullptr;
  running_ = incoming;
  // A transition takes over the old scene itself (it exits when the transition ends).
  if (old && !incomingIsTransition) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    // A transition cut short leaves its in scene entered: it goes too, unless it is the next.
    if (oldTransition) {
      Scene* in = oldTransition->getInScene();
      if (in != incoming.get() && in->isRunning()) {
        in->onExitTransitionDidStart();
        in->onExit();
        in->cleanup();
      }
    }
  }
  // The in scene of the transition being replaced may be running already; it must not enter twice.
  if (!incoming->isRunning()) {
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
  }
}

void Director::captureNextFrame(Canvas* canvas, std::function<void()> done) {
  captureCanvas_ = canvas;
  captureDone_ = std::move(done);
}

void Director::visitRunningScene(Canvas* canvas) {
  RenderContext context(canvas);
  if (running_) running_->visit(context, AffineTransform::identity());
  lastVisited_ = context.visitedNodes();
}

void Director::reset() {
  next_.reset();
  // running_ is null before the exit hooks run, so they find no running scene.
  if (Ref<Scene> old = std::exchange(running_, nullptr)) {
    if (old->isRunning()) {
      old->onExitTransitionDidStart();
      old->onExit();
    }
    old->cleanup();
  }
  actionManager_.removeAllActions();
  touchFeed_.reset();
  eventDispatcher_.removeAllEventListeners();
  eventDispatcher_.setEnabled(true);
  scheduler_.clearMainThreadTasks();
  captureCanvas_ = nullptr;
  captureDone_ = nullptr;
  paused_ = false;
  animating_ = true;
  ended_ = false;
  // Last, so that objects autoreleased by the hooks above go too.
  AutoreleasePool::current().drain();
}

void Director::setFrameSize(const Size& pixels) {
  // Sizes that are not positive are ignored; for the design size the same check keeps getViewScale
  // from dividing by zero.
  if (pixels.width > 0 && pixels.height > 0) frameSize_ = pixels;
}

void Director::setDesignResolutionSize(const Size& design) {
  if (design.width > 0 && design.height > 0) designSize_ = design;
}

float Director::getViewScale() const {
  // The smaller ratio fits both axes: a 1920x1080 frame with a 1280x768 design gives min(1.5,
  // 1.40625) = 1.40625. The design is then 1800 pixels wide, which leaves viewOrigin at (60, 0).
  return std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

Vec2 Director::viewOrigin() const {
  float scale = getViewScale();
  return {(frameSize_.width - designSize_.width * scale) / 2,
          (frameSize_.height - designSize_.height * scale) / 2};
}

Vec2 Director::screenToWorld(const Vec2& screen) const {
  float scale = getViewScale();
  Vec2 origin = viewOrigin();
  // Screen y runs down and world y up, hence the flip. With that 1920x1080 frame, screen (60, 0)
  // becomes world (0, 768), the design's top-left corner.
  return {(screen.x - origin.x) / scale, (frameSize_.height - screen.y - origin.y) / scale};
}

Vec2 Director::worldToScreen(const Vec2& world) const {
  float scale = getViewScale();
  Vec2 origin = viewOrigin();
  return {world.x * scale + origin.x, frameSize_.height - (world.y * scale + origin.y)};
}

}  // namespace engine
