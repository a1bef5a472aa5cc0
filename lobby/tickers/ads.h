#pragma once

#include <string>

#include "lobby/tickers/ads_listener.h"
#include "lobby/tickers/ads_queue.h"
#include "ui/label/marquee_listener.h"
#include "ui/touch/touch_control.h"

class BaseButton;
namespace engine {
class Label;
}

// The home screen's message bar: a one-line strip as wide as the screen that scrolls the queued
// notice texts one after another, with a "view" button for texts that announce something
// (action 0 or more). The button's tap goes to the current screen's onNotifyClicked with the
// action. A new bar is hidden until its first text. Main thread only.
class Ads : public TouchControl, public MarqueeListener {
 public:
  static constexpr float kFontSize = 26;  // design units, like every length
  static constexpr float kMarqueeStep = 1.5f;

  static Ads* create();
  bool init() override;

  // A notice for the bar (the home screen's onAds): an empty text is ignored.
  void add(const std::string& text, int action);
  void next();
  // The label's text has scrolled out.
  void onFinish() override;
  void globalClick(ITouchable* source) override;

  AdsListener* getListener() const { return listener_; }
  // Not owned.
  void setListener(AdsListener* listener) { listener_ = listener; }

  engine::Label* getLabel() const { return label_; }
  BaseButton* getViewButton() const { return view_; }
  const tickers::AdsQueue& queue() const { return queue_; }

  const char* kindName() const override { return "Ads"; }

 private:
  tickers::AdsQueue queue_;
  engine::Label* label_ = nullptr;  // child
  BaseButton* view_ = nullptr;      // child
  AdsListener* listener_ = nullptr;
};
