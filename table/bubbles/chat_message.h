#pragma once

#include <string>

#include "engine/scene/node.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

// A chat line over a seat: a bubble kept inside the screen that pops in above the seat point,
// with an arrow pointing at it. The node's position is the point the arrow touches.
class ChatMessage : public engine::Node {
 public:
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kPopScale = 0.25f;

  static ChatMessage* create();
  bool init() override;

  // Lays the bubble out for the text and pops it in above `position` (screen coordinates). The
  // seat is the caller's; the bubble does not use it.
  void show(const std::string& text, int seat, const engine::Vec2& position);

  engine::NineSliceSprite* getBubble() const { return bubble_; }
  engine::Sprite* getArrow() const { return arrow_; }
  engine::Label* getLabel() const { return label_; }
  const char* kindName() const override { return "ChatMessage"; }

 private:
  engine::NineSliceSprite* bubble_ = nullptr;  // child
  engine::Sprite* arrow_ = nullptr;            // child, under the bubble
  engine::Label* label_ = nullptr;             // child of the bubble
};
