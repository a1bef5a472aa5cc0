/*
 * Null-tolerant helpers for text and size: a missing label is skipped, and a missing node measures
 * as a default-constructed size.
 */
#include "ui/builders/label_text.h"

#include "engine/scene/node.h"

void setLabelString(engine::Label* label, const std::string& text) {
  if (label) label->setString(text);
}

engine::Size copyContentSize(const engine::Node* node) {
  return node ? node->getContentSize() : engine::Size();
}
