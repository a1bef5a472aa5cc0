#pragma once

#include "engine/scene/color_layer.h"
#include "engine/scene/scene.h"

namespace engine {

// A scene shown while one scene gives way to another over real frames. It shows the scene that
// was running (out) and the new one (in); the in scene enters when the transition enters, and
// when the time is up the director is asked to replace the transition by the in scene, which
// then gets its transition-finished hook while the out scene exits. No touch or key is delivered
// meanwhile.
class TransitionScene : public Scene {
 public:
  Scene* getInScene() const { return in_.get(); }
  Scene* getOutScene() const { return out_.get(); }
  float getDuration() const { return duration_; }
  // 0 at the start, 1 at the end.
  float getProgress() const;

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void update(float dt) override;
  void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;

 protected:
  bool initTransition(float duration, Scene* in);
  // Shows the progress (0 to 1) on the two scenes.
  virtual void apply(float progress) = 0;
  // Puts both scenes back as they were.
  virtual void reset();

 private:
  void finish();

  Ref<Scene> in_;
  Ref<Scene> out_;
  float duration_ = 0;
  double elapsed_ = 0;
  bool finished_ = false;
};

// The out scene fades into a colour, then the in scene fades out of it.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* in, const Color3& color = Color3::black());
  using TransitionScene::init;
  bool init(float duration, Scene* in, const Color3& color);
  const char* kindName() const override { return "TransitionFade"; }
  void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
  uint8_t getOverlayOpacity() const { return overlay_ ? overlay_->getOpacity() : 0; }

 protected:
  void apply(float progress) override;
  void reset() override;

 private:
  Ref<ColorLayer> overlay_;
};

// The in scene slides in from one edge, pushing the out scene across to the other.
class TransitionSlide : public TransitionScene {
 public:
  enum class From { kLeft, kRight };
  static TransitionSlide* create(float duration, Scene* in, From from);
  using TransitionScene::init;
  bool init(float duration, Scene* in, From from);
  const char* kindName() const override { return "TransitionSlide"; }

 protected:
  void apply(float progress) override;

 private:
  From from_ = From::kRight;
};

}  // namespace engine
