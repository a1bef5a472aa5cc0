/*
 * Shows text measured with a bitmap font but drawn in a fallback font. Loading the font comes
 * first, because measuring takes glyph advances and line height from it. Each change of text
 * measures again, and drawing reuses the content size found then.
 */
#include "engine/scene/bitmap_label.h"

#include <algorithm>

#include <string_view>
#include <vector>

#include "engine/scene/dump.h"
#include "engine/scene/label.h"
#include "engine/scene/render_context.h"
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

// Needs a successful init before it, since measuring a changed text uses the font.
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
  if (text_.empty() || !context.canvas()) return;
  // The font's glyph pictures are not drawn: the text goes in the fallback font at the bitmap
  // font's line height.
  std::vector<std::string> lines;
  std::string_view rest(text_);
  for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
    lines.emplace_back(rest.substr(0, end));
  }
  // The rest after the last newline is a line too, even when empty, which matches the count in
  // measure().
  lines.emplace_back(rest);
  const Size& size = getContentSize();
  drawTextLines(context, *this, nodeToWorld, lines, std::string(),
                font_->getLineHeight() / text::kLineHeightFactor, size.width, TextHAlignment::kLeft,
                size.height);
}

void BitmapLabel::describe(std::string& out) const {
  appendDumpField(out, "text", quoteDumpText(text_));
}

}  // namespace engine
