#pragma once

#include "engine/scene/node.h"
#include "ui/buttons/button_interface.h"

// A button that is a plain node: the container of composed items (rows, tabs, avatars). Colour
// cascades to its children; anchored at its centre.
class NodeButton : public engine::Node, public ButtonInterface {
 public:
  static NodeButton* create();
  bool init() override;

  const char* kindName() const override { return "NodeButton"; }

 protected:
  engine::Node* buttonNode() override { return this; }
};
