#pragma once

#include "engine/scene/node.h"

// Draws its children clipped to its own rectangle while clipping is on: before the children the
// scissor becomes the rectangle on screen (its world origin, its size times its own and every
// ancestor's scale), intersected with any clip already active, and after them the outer scissor
// returns.
class ClippingRectangleNode : public engine::Node {
 public:
  static ClippingRectangleNode* create();
  static ClippingRectangleNode* create(const engine::Size& size);

  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }
  // The rectangle the next visit clips to.
  engine::Rect getScreenRect(const engine::AffineTransform& nodeToWorld) const;

  const char* kindName() const override { return "ClippingRectangleNode"; }

 protected:
  void beforeVisitChildren(engine::RenderContext& context,
                           const engine::AffineTransform& nodeToWorld) override;
  void afterVisitChildren(engine::RenderContext& context,
                          const engine::AffineTransform& nodeToWorld) override;

 private:
  bool clipping_ = true;
  bool pushed_ = false;
};
