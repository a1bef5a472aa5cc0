#pragma once

#include <cstdint>

#include "engine/scene/layer.h"

namespace engine {

// A layer filled with one colour at an opacity.
class ColorLayer : public Layer {
 public:
  // Of the visible size.
  static ColorLayer* create(const Color3& color, uint8_t opacity);
  static ColorLayer* create(const Color3& color, uint8_t opacity, float width, float height);
  bool init() override;
  using Layer::init;
  bool init(const Color3& color, uint8_t opacity, float width, float height);

  void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
  const char* kindName() const override { return "ColorLayer"; }
  void describe(std::string& out) const override;
};

}  // namespace engine
