/*
 * Keeps a label centred on a base point by working out its position again whenever the text, the
 * base point or the maximum width changes. The maximum width affects only the placement here; it
 * neither wraps nor shortens the text.
 */
#include "ui/label/auto_label.h"

#include <algorithm>

AutoLabel* AutoLabel::create(const std::string& text, const std::string& font, float fontSize,
                             const engine::Vec2& basePosition, float maxWidth) {
  return engine::createAutoreleased<AutoLabel>(text, font, fontSize, basePosition, maxWidth);
}

bool AutoLabel::init(const std::string& text, const std::string& font, float fontSize,
                     const engine::Vec2& basePosition, float maxWidth) {
  if (!Label::init(text, font, fontSize, engine::Size(), engine::TextHAlignment::kLeft,
                   engine::TextVAlignment::kTop))
    return false;
  setAnchorPoint(engine::Vec2(0, 0.5f));
  basePosition_ = basePosition;
  maxWidth_ = maxWidth;
  place();
  return true;
}

void AutoLabel::setString(const std::string& text) {
  Label::setString(text);
  // The shift depends on the new text's width, so this must follow the base call.
  place();
}

void AutoLabel::setBasePosition(const engine::Vec2& position) {
  basePosition_ = position;
  place();
}

void AutoLabel::setMaxWidth(float width) {
  maxWidth_ = width;
  place();
}

void AutoLabel::place() {
  // With base x 300 and maxWidth 200, a text 80 wide starts at 260, and one 260 wide starts at 200
  // and runs on to 460.
  float shift = std::min(getTextWidth(), maxWidth_) / 2;
  setPosition(engine::Vec2(basePosition_.x - shift, basePosition_.y));
}
