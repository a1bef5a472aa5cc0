#pragma once

#include <functional>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/base/object.h"
#include "engine/base/scheduler.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch_feed.h"
#include "engine/math/geometry.h"

namespace engine {

class Canvas;
class Scene;

// Runs frames. step(dt) is one whole frame, in this order: the main-thread queue, scheduler
// updates, the action step, the registered phases, the scene switch (a replaced scene changes
// here), the visit of the running scene, then the autorelease pool is drained. The host calls it
// at 60 frames a second from the wall clock; tests call it with a fixed dt.
class Director {
 public:
  // A part of the frame after the actions and before the visit; runs in registration order.
  using Phase = std::function<void(float dt)>;

  static Director& getInstance();

  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actionManager_; }
  EventDispatcher& eventDispatcher() { return eventDispatcher_; }
  // Where the platform's touches and keys come in.
  TouchFeed& touchFeed() { return touchFeed_; }

  void step(float dt);
  void addPhase(Phase phase) { phases_.push_back(std::move(phase)); }

  float animationInterval() const { return animationInterval_; }
  void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
  float getDeltaTime() const { return deltaTime_; }

  // Frames stepped and total time stepped since start (for traces and tests).
  long frames() const { return frames_; }
  double totalTime() const { return totalTime_; }

  // --- scenes
  // Both make `scene` the running scene at this frame's scene switch (or the next frame's, when
  // called after it): the old one exits and is cleaned up, the new one enters and gets its
  // transition-finished hook. A transition scene instead enters at once with its in scene and
  // hands over when its time is up.
  void runWithScene(Scene* scene) { replaceScene(scene); }
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }
  // The scene waiting for the next switch, or null.
  Scene* getNextScene() const { return next_.get(); }

  // Paused: the frame runs the main-thread queue and the visit, but no scheduler updates and no
  // actions (time stands still on screen).
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // Animation stopped (the program in the background): step() does nothing but drain the pool.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // --- the visit
  // Nodes visited in the last frame.
  int lastVisitedNodes() const { return lastVisited_; }
  // Asks that the next visit also draw into `canvas`, then calls `done`.
  void captureNextFrame(Canvas* canvas, std::function<void()> done);
  // Visits the running scene now, drawing into `canvas` when given (screen capture).
  void visitRunningScene(Canvas* canvas);

  // --- the window
  // The frame is the screen in pixels; the design resolution is the space the program lays out
  // in (world units, y up). Show-all policy: the design area is scaled uniformly to fit the frame
  // and centred, so all of it is visible (bars fill the rest of the frame).
  void setFrameSize(const Size& pixels);
  const Size& getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(const Size& design);
  const Size& getWinSize() const { return designSize_; }
  const Size& getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return Vec2(); }
  // Frame pixels per design unit.
  float getViewScale() const;
  // Screen points are frame pixels measured from the top-left corner, as touches arrive.
  Vec2 screenToWorld(const Vec2& screen) const;
  Vec2 worldToScreen(const Vec2& world) const;
  void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
  float getContentScaleFactor() const { return contentScaleFactor_; }

  // Asks the host's main loop to end after the current frame.
  void end() { ended_ = true; }
  bool ended() const { return ended_; }

  // Back to a fresh state for the next test: the running scene exits and is released, actions,
  // listeners, fingers and queued tasks are dropped, the pool is drained. Phases and the window
  // stay.
  void reset();

 private:
  Director() = default;
  void switchScene();
  // Where the design area's bottom-left corner lies on the frame, in pixels (the letterbox).
  Vec2 viewOrigin() const;

  Scheduler scheduler_;
  ActionManager actionManager_;
  EventDispatcher eventDispatcher_;
  TouchFeed touchFeed_{eventDispatcher_};
  std::vector<Phase> phases_;
  Ref<Scene> running_;
  Ref<Scene> next_;
  Canvas* captureCanvas_ = nullptr;
  std::function<void()> captureDone_;
  int lastVisited_ = 0;
  float animationInterval_ = 1.0f / 60;
  float deltaTime_ = 0;
  long frames_ = 0;
  double totalTime_ = 0;
  bool paused_ = false;
  bool animating_ = true;
  bool ended_ = false;
  Size frameSize_{1280, 768};
  Size designSize_{1280, 768};
  float contentScaleFactor_ = 1;
};

}  // namespace engine
