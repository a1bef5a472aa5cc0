#pragma once

#include <string>

#include "ui/buttons/base_button.h"

// A sprite button that shows one image per state (normal, pressed, disabled); the images are its
// only feedback (no tint). Each image is a sprite frame or a texture, retained.
class FrameButton : public BaseButton {
 public:
  static FrameButton* create(const std::string& normal, const std::string& pressed,
                             bool isFrameName, const std::string& disabled = "");
  using BaseButton::init;
  bool init(const std::string& normal, const std::string& pressed, bool isFrameName,
            const std::string& disabled);

  virtual engine::Object* getNormalFrame() const { return normal_.get(); }
  virtual void setNormalFrame(engine::Object* image) { normal_ = image; }
  virtual engine::Object* getPressedFrame() const { return pressed_.get(); }
  virtual void setPressedFrame(engine::Object* image) { pressed_ = image; }
  virtual engine::Object* getDisableFrame() const { return disabled_.get(); }
  virtual void setDisableFrame(engine::Object* image) { disabled_ = image; }
  // A state without an image leaves the sprite as it is.
  void changeFrame(FrameType type) override;

 private:
  engine::Ref<engine::Object> normal_, pressed_, disabled_;
};
