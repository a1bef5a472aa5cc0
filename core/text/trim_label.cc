#include "core/text/trim_label.h"

#include <string>

#include "core/text/trim_text.h"
#include "engine/scene/label.h"

void trim(engine::Label* label, float width) {
  if (label == nullptr) return;
  std::string original = label->getString();
  // Each try is measured on the label itself, so its dimensions and font count as they draw.
  auto measure = [label](const std::string& text) {
    label->setString(text);
    return label->getContentSize().width;
  };
  std::string result = trim(original, width, measure);
  label->setString(result);
}
