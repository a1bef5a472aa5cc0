#pragma once

#include <string>

#include "engine/scene/label.h"

// A TTF label that places itself as its text changes: anchored at its left side's middle, it
// stands at basePosition - (min(text width, maxWidth) / 2, 0), so a text that fits maxWidth is
// centred on basePosition and a longer one keeps its left side where the maxWidth area begins.
class AutoLabel : public engine::Label {
 public:
  static AutoLabel* create(const std::string& text, const std::string& font, float fontSize,
                           const engine::Vec2& basePosition, float maxWidth);
  using engine::Label::init;
  bool init(const std::string& text, const std::string& font, float fontSize,
            const engine::Vec2& basePosition, float maxWidth);

  void setString(const std::string& text) override;

  void setBasePosition(const engine::Vec2& position);
  const engine::Vec2& getBasePosition() const { return basePosition_; }
  void setMaxWidth(float width);
  float getMaxWidth() const { return maxWidth_; }

  const char* kindName() const override { return "AutoLabel"; }

 private:
  void place();

  engine::Vec2 basePosition_;
  float maxWidth_ = 0;
};
