#pragma once

#include "engine/scene/node.h"

namespace engine {

// The root of what the director shows: of the visible size, anchor not counted for position.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  const char* kindName() const override { return "Scene"; }
};

}  // namespace engine
