#pragma once

#include <string>

#include "engine/base/retain_vector.h"
#include "engine/scene/sprite.h"
#include "ui/buttons/node_button.h"

// The star burst and light of a winning seat. Sprites are recycled: a burst takes spare ones
// before it makes new ones.
class EffectNode : public NodeButton {
 public:
  static EffectNode* create();
  bool init() override;

  virtual const std::string& getImage() const { return image_; }
  virtual void setImage(const std::string& image) { image_ = image; }
  virtual int getMaxItem() const { return maxItem_; }
  virtual void setMaxItem(int count) { maxItem_ = count; }
  virtual float getMaxR() const { return maxR_; }
  virtual void setMaxR(float radius) { maxR_ = radius; }
  virtual float getDeltaTime() const { return deltaTime_; }
  virtual void setDeltaTime(float seconds) { deltaTime_ = seconds; }
  // Every active sprite, from the last to the first, becomes spare (in place of the button's
  // reset: the node is never pressed).
  void reset() override;

  // Bursts maxItem stars out to maxR, one every deltaTime seconds.
  void start(bool reset);
  // The golden light turning behind the stars for 1.8 s.
  void showLight();
  // A spare sprite showing the image (or a new child), now active.
  engine::Sprite* newSprite();
  // Moves the sprite to the active or the spare list, stops it and hides it.
  void changeItemState(engine::Sprite* sprite, bool active);

  const engine::RetainVector<engine::Sprite>& getActive() const { return active_; }
  const engine::RetainVector<engine::Sprite>& getSpare() const { return spare_; }
  engine::Sprite* getLight() const { return light_; }

  const char* kindName() const override { return "EffectNode"; }

 private:
  std::string image_;
  int maxItem_ = 25;
  float maxR_ = 0;
  float deltaTime_ = 0.015f;
  engine::RetainVector<engine::Sprite> active_;
  engine::RetainVector<engine::Sprite> spare_;
  engine::Sprite* light_ = nullptr;  // a child, owned by the tree
};
