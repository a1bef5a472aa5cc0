/*
 * Resets the engine, runs a fresh scene under a touch-routing root and steps one frame, so that a
 * test starts with a live tree; the destructor undoes this.
 */
#pragma once

#include "engine/base/director.h"
#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/input_driver.h"
#include "ui/touch/touch_control.h"

namespace test {

// A running scene whose root routes touches as a screen does (one listener, fixed priority).
class FieldRoot : public TouchControl {
 public:
  static FieldRoot* create() { return engine::createAutoreleased<FieldRoot>(); }

 protected:
  bool listensAtFixedPriority() const override { return true; }
};

struct FieldScene {
  FieldScene() {
    resetEngine();
    scene = engine::Scene::create();
    root = FieldRoot::create();
    scene->addChild(root);
    engine::Director::getInstance().runWithScene(scene.get());
    root->enableTouch(true, -1);
    frames.step();
  }
  ~FieldScene() {
    root = nullptr;
    // Members are destroyed only after this body, so the scene has to be released by hand to go
    // before the engine reset.
    scene.reset();
    resetEngine();
  }

  FrameDriver frames;
  InputDriver input{frames};
  engine::Ref<engine::Scene> scene;
  FieldRoot* root = nullptr;
};

}  // namespace test
