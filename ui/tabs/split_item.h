#pragma once

#include <functional>

#include "engine/scene/sprite.h"
#include "ui/buttons/node_button.h"
#include "ui/tabs/title_item.h"

class NotifyNumber;

// The tab of the split bars: a content node (usually the title) centred with an offset, a light
// shown while focused, a count badge made on first use, and a focus function of the owner's.
class SplitItem : public NodeButton, public TitleItem {
 public:
  using FocusFunction = std::function<void(bool)>;

  static SplitItem* create();

  virtual const FocusFunction& getOnFocusChanged() const { return onFocus_; }
  virtual void setOnFocusChanged(FocusFunction function) { onFocus_ = std::move(function); }
  // Runs the focus function; the light shows only while focused.
  void onFocusChanged(bool focused) override;
  // Re-places the content and the light.
  void setContentSize(const engine::Size& size) override;

  // Replaces the content; with fitWidth the tab becomes max(250, content width + 60) wide.
  void setContent(engine::Node* content, float offsetY);
  engine::Node* getItemContent() const { return content_; }
  void setLight(engine::Sprite* light);
  engine::Sprite* getLight() const { return light_; }
  // The badge, made once beside the content.
  void setNumber(int number);
  NotifyNumber* getBadge() const { return badge_; }
  void setFitWidth(bool on) { fitWidth_ = on; }
  bool isFocused() const { return focused_; }

  const char* kindName() const override { return "SplitItem"; }

 private:
  void place();

  engine::Node* content_ = nullptr;  // children
  float contentOffsetY_ = 0;
  engine::Sprite* light_ = nullptr;
  NotifyNumber* badge_ = nullptr;
  bool fitWidth_ = false;
  bool focused_ = false;
  FocusFunction onFocus_;
};
