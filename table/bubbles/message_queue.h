#pragma once

#include <string>

#include "engine/scene/node.h"
#include "table/bubbles/hint_lines.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

// A seat's hint bubble, centred on its position: the newest lines on top, wrapped at the
// maximum width; it hides itself 3 s after the last line. The content is rebuilt at the next
// drawing after a change.
class MessageQueue : public engine::Node {
 public:
  static constexpr double kShowSeconds = 3.0;

  static MessageQueue* create();
  bool init() override;

  virtual float getDelay() const { return lines_.getDelay(); }
  virtual void setDelay(float seconds) { lines_.setDelay(seconds); }
  virtual float getMaxWidth() const { return maxWidth_; }
  virtual void setMaxWidth(float width) { maxWidth_ = width; }

  // Shows the bubble with the line on top; an empty text does nothing.
  void append(const std::string& text);
  void visit(engine::RenderContext& context, const engine::AffineTransform& parentToWorld) override;

  // Lays the background and label out for the lines (when they changed since the last time).
  void updateContent();

  const HintLines& getLines() const { return lines_; }
  double getHideTime() const { return hideTime_; }
  bool isDirty() const { return dirty_; }
  engine::NineSliceSprite* getBackground() const { return background_; }
  engine::Label* getLabel() const { return label_; }
  const char* kindName() const override { return "MessageQueue"; }

 private:
  HintLines lines_;
  float maxWidth_ = 0;
  double hideTime_ = 0;
  bool dirty_ = false;
  engine::NineSliceSprite* background_ = nullptr;  // child
  engine::Label* label_ = nullptr;                 // child
};
