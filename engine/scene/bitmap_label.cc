#include "engine/scene/bitmap_label.h"

#include <algorithm>

#include "engine/scene/dump.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_metrics.h"

namespace engine {

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fontFile) {
  return createAutoreleased<BitmapLabel>(text, fontFile);
}

bool BitmapLabel::init(const std::string& text, const std::string& fontFile) {
  font_ = BitmapFont::load(fontFile);
  if (!font_) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  fontFile_ = fontFile;
  text_ = text;
  measure();
  return true;
}

void BitmapLabel::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  measure();
}

void BitmapLabel::measure() {
  float widest = 0, width = 0;
  int lines = text_.empty() ? 0 : 1;
  for (uint32_t point : text::decodeUtf8(text_)) {
    if (point == '\n') {
      ++lines;
      width = 0;
      continue;
    }
    width += font_->getAdvance(point);
    widest = std::max(widest, width);
  }
  setContentSize(Size(widest, static_cast<float>(lines) * font_->getLineHeight()));
}

void BitmapLabel::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
  if (!text_.empty()) drawImageBox(context, *this, nodeToWorld);
}

void BitmapLabel::describe(std::string& out) const {
  appendDumpField(out, "text", quoteDumpText(text_));
}

}  // namespace engine
