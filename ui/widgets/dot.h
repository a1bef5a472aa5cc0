#pragma once

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

// A round count badge on the home and room screens: the number centred on the image, smaller
// from 100 up, the dot hidden for none.
class Dot : public engine::Sprite {
 public:
  // The image is a cached sprite frame of that name, else a file; without either the dot has
  // no picture but still counts. The label starts at "10".
  static Dot* create(const std::string& image, float fontSize, int colour);
  using engine::Sprite::init;
  bool init(const std::string& image, float fontSize, int colour);

  // Hidden for 0 and below.
  void setValue(int v);

  engine::Label* getLabel() const { return label_; }
  float getBaseFontSize() const { return baseFontSize_; }
  const char* kindName() const override { return "Dot"; }

 private:
  engine::Label* label_ = nullptr;  // a child
  float baseFontSize_ = 0;
};
