#pragma once

#include "engine/math/color.h"
#include "engine/scene/node.h"

namespace engine {
class Label;
class NineSliceSprite;
class ProgressTimer;
class Sprite;
}  // namespace engine
class ClockListener;

// The turn clock: a shrinking bar (mode 0, the table's common time), a ring around a seat
// (mode 1, a player's own time) or a ring with a number (mode 2, Xoc Dia's common time). The
// indicator fades from the start to the end colour over the second half of the time; when the
// time is up it disappears and then blinks, changing every half second and telling the listener
// at each change, until the clock is hidden.
class Clock : public engine::Node {
 public:
  static Clock* create();
  bool init() override;

  virtual ClockListener* getListener() const { return listener_; }
  virtual void setListener(ClockListener* listener) { listener_ = listener; }

  // Detaches the clock, then runs it on `parent` (at z-order 10, centred on its content) with
  // the parts of the mode shown. Without a parent, a mode of 0 to 2, a finite total above 0 and
  // a finite remaining time nothing changes (false), and a trace line says so.
  bool start(engine::Node* parent, int mode, float remaining, float total);
  // Redraws the indicator for the remaining time.
  void update();
  // The per-frame count-down.
  void update(float dt) override;
  // Stops the count-down and detaches the clock.
  void hide();

  void setStartColor(const engine::Color3& color) { startColor_ = color; }
  void setEndColor(const engine::Color3& color) { endColor_ = color; }
  const engine::Color3& getStartColor() const { return startColor_; }
  const engine::Color3& getEndColor() const { return endColor_; }
  int getMode() const { return mode_; }
  bool isRunning() const { return running_; }
  float getRemaining() const { return remaining_; }
  float getTotal() const { return total_; }
  float getWidth() const { return width_; }
  float getMinWidth() const { return minWidth_; }
  engine::Node* getIndicator() const { return indicator_; }
  engine::NineSliceSprite* getBar() const { return bar_; }
  engine::NineSliceSprite* getBarFrame() const { return barFrame_; }
  engine::NineSliceSprite* getBackground() const { return background_; }
  engine::Label* getNumberLabel() const { return number_; }
  engine::ProgressTimer* getRing() const { return ring_; }
  engine::Sprite* getLight() const { return light_; }

  const char* kindName() const override { return "Clock"; }

 private:
  engine::Color3 startColor_;
  engine::Color3 endColor_;
  int mode_ = 0;
  engine::NineSliceSprite* bar_ = nullptr;  // children, owned by the tree
  engine::NineSliceSprite* barFrame_ = nullptr;
  engine::NineSliceSprite* background_ = nullptr;
  engine::Label* number_ = nullptr;
  int shownSecond_ = -1;  // the whole second the number label shows
  engine::ProgressTimer* ring_ = nullptr;
  engine::Sprite* light_ = nullptr;
  bool running_ = false;
  float total_ = 0;
  float remaining_ = 0;
  float width_ = 0;
  float minWidth_ = 0;
  engine::Node* indicator_ = nullptr;
  ClockListener* listener_ = nullptr;
};
