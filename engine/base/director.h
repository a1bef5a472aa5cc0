#pragma once

#include <functional>
#include <vector>

#include "engine/base/scheduler.h"
#include "engine/math/geometry.h"

namespace engine {

// Runs frames. step(dt) is one whole frame, in this order: the main-thread queue, scheduler
// updates, the frame phases that later engine parts register (actions, the scene's visit), then
// the autorelease pool is drained. The host calls it at 60 frames a second from the wall clock;
// tests call it with a fixed dt.
class Director {
 public:
  // A part of the frame between the scheduler and the pool drain; runs in registration order.
  using Phase = std::function<void(float dt)>;

  static Director& getInstance();

  Scheduler& scheduler() { return scheduler_; }

  void step(float dt);
  void addPhase(Phase phase) { phases_.push_back(std::move(phase)); }

  float animationInterval() const { return animationInterval_; }
  void setAnimationInterval(float seconds) { animationInterval_ = seconds; }

  // Frames stepped and total time stepped since start (for traces and tests).
  long frames() const { return frames_; }
  double totalTime() const { return totalTime_; }

  // The window. The frame is the screen in pixels; the design resolution is the space the program
  // lays out in (world units, y up). Show-all policy: the design area is scaled uniformly to fit
  // the frame and centred, so all of it is visible (bars fill the rest of the frame).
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

 private:
  Director() = default;

  Scheduler scheduler_;
  std::vector<Phase> phases_;
  float animationInterval_ = 1.0f / 60;
  Size frameSize_{1280, 768};
  Size designSize_{1280, 768};
  float contentScaleFactor_ = 1;
  long frames_ = 0;
  double totalTime_ = 0;
  bool ended_ = false;
};

}  // namespace engine
