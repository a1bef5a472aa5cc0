#pragma once

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/node.h"

// A hint bubble sized to its text, centred on its position; an empty text hides it.
class Tip : public engine::Node {
 public:
  static Tip* create();
  bool init() override;

  void setText(const std::string& text);

  engine::Label* getLabel() const { return label_; }
  engine::NineSliceSprite* getBackground() const { return background_; }
  const char* kindName() const override { return "Tip"; }

 private:
  engine::NineSliceSprite* background_ = nullptr;  // children
  engine::Label* label_ = nullptr;
};
