/*
 * Draws and runs a count-down on a parent node. init builds the parts for all modes once, start
 * picks the visible ones and schedules the frame updates, and hide undoes both the scheduling and
 * the parenting. Each frame update(dt) lowers remaining_, which also encodes the phase: from 0 up
 * the time runs, a value just below 0 marks its end, and below -10 the indicator blinks. update()
 * only redraws from the stored values.
 */
#include "table/clock/clock.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/entry/image_name.h"
#include "core/entry/scale.h"
#include "core/trace/trace.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "table/clock/clock_images.h"
#include "table/clock/clock_listener.h"
#include "table/clock/clock_rules.h"
#include "table/common/nine_slice.h"
#include "ui/builders/node_builders.h"

using entry::scalef;
using namespace entry::ImageName;

namespace {

// Below kBlinkFrom the clock blinks; the time running out puts it at kTimeUpRemaining, so the
// blinking starts on the next frame and the indicator first shows again half a second later.
constexpr float kBlinkFrom = -10.0f;
constexpr float kTimeUpRemaining = -10.5f;
constexpr float kRingRadius = 68;
constexpr float kBarHeight = 26;

}  // namespace

Clock* Clock::create() {
  return engine::createAutoreleased<Clock>();
}

bool Clock::init() {
  if (!Node::init()) return false;
  setCascadeColorEnabled(true);
  width_ = scalef(260);
  minWidth_ = scalef(15);

  background_ = createNineSlice(IMG_BG_CONTENT2);
  background_->setPreferredSize(engine::Size(scalef(295), scalef(90)));
  background_->setPosition(0, scalef(20));
  addChild(background_);

  barFrame_ = createNineSlice(IMG_BG_PRG);
  barFrame_->setPreferredSize(engine::Size(width_, scalef(32)));
  barFrame_->setAnchorPoint(engine::Vec2(0, 0.5f));
  barFrame_->setPosition(-width_ / 2, 0);
  addChild(barFrame_);

  bar_ = createNineSlice(IMG_FR_PRG, engine::Rect(scalef(9), scalef(16), scalef(1), scalef(1)));
  // Anchored at its left end, so a shorter preferred width takes the bar away from the right.
  bar_->setAnchorPoint(engine::Vec2(0, 0.5f));
  bar_->setPosition(-width_ / 2, 0);
  addChild(bar_);

  engine::Sprite* ringSprite = addSprite(nullptr, IMG_GAME_BG_AVATA_TIME_TRANG, engine::Vec2());
  ring_ = engine::ProgressTimer::create(ringSprite);
  ring_->setType(engine::ProgressTimer::Type::kRadial);
  ring_->setReverseDirection(true);
  addChild(ring_);

  light_ = addSprite(nullptr, IMG_TIME_LIGHT, engine::Vec2());
  addChild(light_, 10);

  number_ = addLabel(this, engine::Vec2(0, scalef(40)), engine::Vec2(0.5f, 0.5f), "",
                     "fonts/RobotoSlab-Regular.ttf", 0xFFFF00, scalef(35));
  return true;
}

bool Clock::start(engine::Node* parent, int mode, float remaining, float total) {
  // These checks come before hide, so a refused call leaves a running clock as it was.
  if (!parent || mode < clock_rules::kBar || mode > clock_rules::kRingNumber ||
      !std::isfinite(total) || !(total > 0) || !std::isfinite(remaining)) {
    trace::emit("clock", "no clock for mode " + std::to_string(mode) + " at " +
                             std::to_string(remaining) + "/" + std::to_string(total));
    return false;
  }
  // Ends any earlier run first, so the clock is detached before addChild and is scheduled just
  // once.
  hide();
  mode_ = mode;
  remaining_ = remaining;
  total_ = total;
  const engine::Size& size = parent->getContentSize();
  setPosition(size.width / 2, size.height / 2);
  parent->addChild(this, 10);
  scheduleUpdate();
  running_ = true;
  const bool bar = mode == clock_rules::kBar;
  number_->setVisible(mode != clock_rules::kRing);
  bar_->setVisible(bar);
  barFrame_->setVisible(bar);
  background_->setVisible(bar);
  ring_->setVisible(!bar);
  light_->setVisible(mode == clock_rules::kRing);
  indicator_ = bar ? static_cast<engine::Node*>(bar_) : ring_;
  // A time of 0 or more never has the whole second -1, so the first redraw writes the label even
  // if the second matches the last run's.
  shownSecond_ = -1;
  update();
  return true;
}

void Clock::update() {
  if (!indicator_) return;
  // A clock without a total is a clock whose time is up.
  const float a = total_ > 0 ? remaining_ / total_ : 0;
  const engine::Color3 colour = clock_rules::colorAt(startColor_, endColor_, a);
  indicator_->setColor(colour);
  if (mode_ == clock_rules::kRingNumber) number_->setColor(colour);
  if (mode_ == clock_rules::kRing) {
    // The light starts at the top and moves clockwise: a = 1 puts it at the top, 0.75 on the
    // right, 0.5 at the bottom and 0.25 on the left.
    const float theta = 2 * std::numbers::pi_v<float> * a + std::numbers::pi_v<float> / 2;
    light_->setPosition(scalef(kRingRadius) * std::cos(theta),
                        scalef(kRingRadius) * std::sin(theta));
  }
  if (mode_ != clock_rules::kBar) ring_->setPercentage(a * 100);
  if (mode_ == clock_rules::kRing) return;
  const int seconds = static_cast<int>(remaining_);
  if (seconds != shownSecond_) {
    number_->setString(clock_rules::clockText(mode_, seconds, total_));
    shownSecond_ = seconds;
  }
  const float length = a * width_;
  // Under 15 of 260 units the bar is hidden rather than drawn; with 20 seconds in all that is
  // roughly the last 1.15 seconds.
  if (length < minWidth_) {
    bar_->setVisible(false);
  } else {
    bar_->setPreferredSize(engine::Size(length, scalef(kBarHeight)));
  }
}

void Clock::update(float dt) {
  if (!running_ || !indicator_) return;
  remaining_ -= dt;
  if (remaining_ < kBlinkFrom) {
    const bool shown = clock_rules::blinkShown(remaining_);
    // The listener hears about changes alone, not about each frame.
    if (shown != indicator_->isVisible()) {
      indicator_->setVisible(shown);
      if (listener_) listener_->onTimeTick(shown);
    }
  } else if (remaining_ < 0) {
    // Redraws once more at the slightly negative time, so the colour reaches its end value. The
    // lines after it move remaining_ into the blinking range and fill the hidden indicator, which
    // then blinks at full size.
    update();
    remaining_ = kTimeUpRemaining;
    indicator_->setVisible(false);
    light_->setVisible(false);
    if (mode_ == clock_rules::kBar) {
      bar_->setPreferredSize(engine::Size(width_, scalef(kBarHeight)));
    } else {
      ring_->setPercentage(100);
    }
  } else {
    update();
  }
}

void Clock::hide() {
  if (running_) {
    unscheduleUpdate();
    running_ = false;
  }
  removeFromParentAndCleanup(false);
}
