#pragma once

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {

// Shows a part of a sprite by a percentage: radial, a sweep clockwise from twelve o'clock
// (counter-clockwise when reversed); or bar, a rectangle growing from the midpoint along the axes
// of the change rate. The content size is the sprite's; colour and opacity pass to the sprite.
class ProgressTimer : public Node {
 public:
  enum class Type { kRadial, kBar };

  // Null without a sprite.
  static ProgressTimer* create(Sprite* sprite);
  using Node::init;
  bool init(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }
  // Clamped to 0..100 (NaN counts as 0).
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
  const Vec2& getBarChangeRate() const { return barChangeRate_; }

  // Radial: the swept angle in degrees, negative when reversed.
  float getSweepDegrees() const;
  // Bar: the shown rectangle in node space.
  Rect getBarRect() const;

  void setColor(const Color3& color) override;
  void setOpacity(uint8_t opacity) override;
  void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
  const char* kindName() const override { return "ProgressTimer"; }
  void describe(std::string& out) const override;

 private:
  Ref<Sprite> sprite_;
  Type type_ = Type::kRadial;
  bool reverse_ = false;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
