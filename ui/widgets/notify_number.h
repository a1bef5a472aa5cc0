#pragma once

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

// The count badge of tabs and mail rows: a number below 10, "*" from 10 up, hidden for none.
class NotifyNumber : public engine::Node {
 public:
  // Hidden until a count is set.
  static NotifyNumber* create();
  bool init() override;

  // Hidden for 0 and for a negative count (which is no count at all).
  void setNumber(int n);

  engine::Label* getLabel() const { return label_; }
  engine::Sprite* getBadge() const { return badge_; }
  const char* kindName() const override { return "NotifyNumber"; }

 private:
  engine::Sprite* badge_ = nullptr;  // children
  engine::Label* label_ = nullptr;
};
