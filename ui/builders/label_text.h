#pragma once

#include <algorithm>
#include <string>

#include "engine/math/geometry.h"
#include "engine/scene/label.h"

namespace engine {
class Node;
}

// Sets a label's text through its virtual setter (for labels held through a base type). A null
// label is left alone.
void setLabelString(engine::Label* label, const std::string& text);

// A copy of a node's content size (zero for a null node).
engine::Size copyContentSize(const engine::Node* node);

// Sets the text of the holder's label and gives the holder the content size
// (min(label width, the holder's maximum width), 0). The holder offers getLabel() and
// getMaxWidth().
template <typename Holder>
void setTextAndFitWidth(Holder* holder, const std::string& text) {
  if (!holder || !holder->getLabel()) return;
  engine::Label* label = holder->getLabel();
  label->setString(text);
  holder->setContentSize(
      engine::Size(std::min(label->getContentSize().width, holder->getMaxWidth()), 0));
}
