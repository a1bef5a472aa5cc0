#pragma once

#include <string>

#include "ui/buttons/node_button.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One action button of the bottom bar: the table shows it with a command's text and id each
// turn. A negative code is a toggle, drawn with a tick.
class BottomMenu : public NodeButton {
 public:
  static BottomMenu* create(float width, float height, float fontSize);
  using NodeButton::init;
  bool init(float width, float height, float fontSize);

  virtual const std::string& getKey() const { return key_; }
  virtual void setKey(const std::string& key) { key_ = key; }
  virtual const std::string& getText() const { return text_; }

  void show(const std::string& text, int code);
  void setChecked(bool checked);
  bool isChecked() const { return checked_; }

  engine::Label* getLabel() const { return label_; }
  engine::Sprite* getTick() const { return tick_; }
  engine::Sprite* getSeparator() const { return separator_; }
  engine::Sprite* getLight() const { return light_; }

  const char* kindName() const override { return "BottomMenu"; }

 private:
  engine::Label* label_ = nullptr;  // children, owned by the tree
  engine::Sprite* tick_ = nullptr;
  bool checked_ = false;
  engine::Sprite* separator_ = nullptr;
  engine::Sprite* light_ = nullptr;
  std::string key_;
  std::string text_;
};
