#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace engine {

// Clips its children to a rectangle: while clipping is on, its visit makes the scissor the
// clipping region in world space (the content rectangle unless a region is set), intersected
// with any scissor already active, and restores the outer one after the children.
class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(const Size& size);

  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }
  // In node space.
  void setClippingRegion(const Rect& region) { region_ = region; }
  void clearClippingRegion() { region_.reset(); }
  Rect getClippingRegion() const;

  // The scissor this node made active in its last visit; nullopt when it clipped nothing.
  const std::optional<Rect>& getLastScissor() const { return lastScissor_; }

  const char* kindName() const override { return "ClippingNode"; }

 protected:
  void beforeVisitChildren(RenderContext& context, const AffineTransform& nodeToWorld) override;
  void afterVisitChildren(RenderContext& context, const AffineTransform& nodeToWorld) override;

 private:
  bool clipping_ = true;
  bool pushed_ = false;
  std::optional<Rect> region_;
  std::optional<Rect> lastScissor_;
};

}  // namespace engine
