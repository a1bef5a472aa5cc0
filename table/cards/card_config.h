#pragma once

#include <string>

#include "engine/base/object.h"

// One entry of a card table: the sprite-frame name of the face and the two rank keys. Keys
// encode rank x 10 + suit digit; a card with v != v2 can rank in two ways.
class CardConfig : public engine::Object {
 public:
  static CardConfig* create(std::string name, int v, int v2);

  std::string name;  // the frame name, ".png" included
  int v = 0;
  int v2 = 0;
};
