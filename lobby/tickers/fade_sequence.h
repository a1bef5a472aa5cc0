#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "lobby/tickers/ticker_lines.h"

class Obj;
namespace engine {
class Label;
}

// A ticker of the home screen's bottom bar: one marquee line at a time, changing every 5 s with
// a fade. The tour ticker (countdown mode) ends with the time left; the event ticker (plain
// mode) shows fixed lines. The first line and the colour outlive the ticker in the account
// record, so the next home screen starts with them. The node sits with its label's middle-left
// at its origin and is `width` wide. Main thread only.
class FadeSequence : public engine::Node {
 public:
  static constexpr float kCycleSeconds = 5;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kFontSize = 23;  // design units, like every length
  static constexpr const char* kTourKey = "ArenaName";
  static constexpr const char* kEventKey = "EventName";
  static constexpr const char* kCycleKey = "checkUpdate";
  using Clock = std::function<int()>;

  // `width` in node units; countdown true makes the tour ticker.
  static FadeSequence* create(float width, bool countdown);
  using Node::init;
  bool init(float width, bool countdown);

  void push(const std::string& text);
  // The first line at full opacity.
  void start();
  // The lobby data's "tour" or "event"; anything but a map leaves the ticker as it is.
  void loadData(const Obj* data);
  // Every kCycleSeconds while on stage: fades to the next line when there are two or more.
  void checkUpdate(float dt);
  void onEnter() override;
  void onExit() override;

  // The time of day the countdown reads (secondsOfDay unless a test sets another).
  void setClock(Clock clock) { clock_ = std::move(clock); }

  const tickers::TickerLines& lines() const { return lines_; }
  engine::Label* getLabel() const { return label_; }
  const char* cacheKey() const { return lines_.isCountdown() ? kTourKey : kEventKey; }
  float getWidth() const { return width_; }

  const char* kindName() const override { return "FadeSequence"; }

 private:
  void showLine(size_t index);
  void showColour(uint32_t colour);
  int now() const;

  tickers::TickerLines lines_{false};
  engine::Label* label_ = nullptr;  // child
  float width_ = 0;
  Clock clock_;
};
