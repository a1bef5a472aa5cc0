#pragma once

#include "engine/scene/node.h"

namespace engine {

// A full-screen container: its size is the visible size, and its anchor (the centre) does not
// count for positioning, so position (0, 0) covers the screen.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  const char* kindName() const override { return "Layer"; }
};

}  // namespace engine
