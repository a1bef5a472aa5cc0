/*
 * Lays out a text with the text metrics and draws its lines on the context's canvas. Setters that
 * affect measuring only mark the layout dirty; the next getter that needs lines or sizes runs
 * layout(), which refills the mutable cache. draw() picks the top of the text block from the
 * vertical alignment, cuts out a slice when a text window is set, and hands the lines to
 * drawTextLines(). That function places each line and uses the rasterizer's mask if it gets one,
 * or plain blocks if not.
 */
#include "engine/scene/label.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/canvas.h"
#include "engine/render/text_raster.h"
#include "engine/scene/dump.h"
#include "engine/scene/render_context.h"
#include "engine/scene/text_metrics.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
  return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  text_ = text;
  fontFile_ = fontFile;
  // The comparison is written so that a negative size and NaN both end up as 0.
  fontSize_ = fontSize > 0 ? fontSize : 0;
  dimensions_ = dimensions;
  hAlignment_ = hAlignment;
  vAlignment_ = vAlignment;
  dirty_ = true;
  return true;
}

void Label::setString(const std::string& text) {
  // An unchanged text keeps the cached layout, so setting the same string each frame costs no new
  // wrapping.
  if (text == text_) return;
  text_ = text;
  dirty_ = true;
}

void Label::setFontFile(const std::string& fontFile) {
  // The layout stays valid, because wrapping and measuring take the font size but not the font
  // file. Only drawing reads this name.
  fontFile_ = fontFile;
}

void Label::setFontSize(float fontSize) {
  fontSize_ = fontSize > 0 ? fontSize : 0;
  dirty_ = true;
}

void Label::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  dirty_ = true;
}

// Const, so that the getters can call it; everything it writes is mutable. A dimension above 0
// replaces the measured one on its axis alone: dimensions of 200 x 0 with two lines of height 15
// give a content size of 200 x 30. textWidth_ keeps the widest line's own width in either case.
void Label::layout() const {
  if (!dirty_) return;
  lines_ = text::wrapLines(text_, fontSize_, dimensions_.width);
  textWidth_ = 0;
  for (const std::string& line : lines_) {
    textWidth_ = std::max(textWidth_, text::measureWidth(line, fontSize_));
  }
  float height = static_cast<float>(lines_.size()) * text::lineHeight(fontSize_);
  measured_ = Size(dimensions_.width > 0 ? dimensions_.width : textWidth_,
                   dimensions_.height > 0 ? dimensions_.height : height);
  dirty_ = false;
}

const std::vector<std::string>& Label::getLines() const {
  layout();
  return lines_;
}

float Label::getLineHeight() const {
  return text::lineHeight(fontSize_);
}

float Label::getTextWidth() const {
  layout();
  return textWidth_;
}

const Size& Label::getContentSize() const {
  layout();
  return measured_;
}

// A width or height of 0 gives that axis back to the text, since layout() uses only dimensions
// above 0.
void Label::setContentSize(const Size& size) {
  // The text decides the size; an explicit size is taken as the dimensions.
  setDimensions(size);
}

void Label::setTextWindow(float sourceX, float width, float drawX) {
  // The width must not be negative, because draw() casts width / advance to an unsigned count.
  window_ = TextWindow{sourceX, std::max(width, 0.0f), drawX};
}

void Label::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
  if (!context.canvas()) return;
  // This call also brings lines_ up to date, which the code below reads directly.
  const Size& size = getContentSize();
  float block = static_cast<float>(getLines().size()) * getLineHeight();
  // The top edge of the first line, with y growing upwards. For a height of 100 and a block of 40
  // it is 100 at the top, 70 when centred and 40 at the bottom. A block taller than the label runs
  // over its edges.
  float top = size.height;
  if (vAlignment_ == TextVAlignment::kCenter) top = (size.height + block) / 2;
  if (vAlignment_ == TextVAlignment::kBottom) top = block;
  if (window_) {
    // Only the first line scrolls: shift it so the window's source lands at drawX.
    std::string line = lines_.empty() ? std::string() : lines_[0];
    float advance = text::kAdvancePerCodePoint * fontSize_;
    // The window moves in whole code points: with an advance of 10, a sourceX of 25 skips 2 and a
    // width of 42 keeps 4. A font size of 0 makes the advance 0, and the check avoids dividing by
    // it.
    size_t skip = advance > 0 ? static_cast<size_t>(std::max(window_->sourceX, 0.0f) / advance) : 0;
    size_t keep = advance > 0 ? static_cast<size_t>(window_->width / advance) : 0;
    std::string_view rest(line);
    rest.remove_prefix(text::prefixBytes(rest, skip));
    std::string shown(rest.substr(0, text::prefixBytes(rest, keep)));
    AffineTransform shifted = AffineTransform::translation(window_->drawX, 0).then(nodeToWorld);
    // Left alignment does not read the box width, so 0 will do; drawX is already in the transform.
    drawTextLines(context, *this, shifted, {shown}, fontFile_, fontSize_, 0, TextHAlignment::kLeft,
                  top);
    return;
  }
  drawTextLines(context, *this, nodeToWorld, lines_, fontFile_, fontSize_, size.width, hAlignment_,
                top);
}

void Label::describe(std::string& out) const {
  appendDumpField(out, "text", quoteDumpText(text_));
}

void drawTextLines(RenderContext& context, const Node& node, const AffineTransform& nodeToWorld,
                   const std::vector<std::string>& lines, const std::string& fontFile,
                   float fontSize, float boxWidth, TextHAlignment alignment, float top) {
  Canvas* canvas = context.canvas();
  if (!canvas) return;
  float advance = text::kAdvancePerCodePoint * fontSize;
  float lineHeight = text::lineHeight(fontSize);
  // Canvas pixels per unit of the label, so that glyphs are drawn at the size they show.
  float determinant = nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c;
  // The root of the area scale gives one factor for both axes: a node scaled by 3 both ways has
  // determinant 9, so a canvas scale of 2 gives 6 pixels per unit and a font size of 12 is
  // rasterized at 72. fabs keeps mirrored nodes from taking the root of a negative number.
  float pixelsPerUnit = canvas->scale() * std::sqrt(std::fabs(determinant));
  render::TextRasterizer& fonts = render::TextRasterizer::getInstance();
  // The bottom edge of the current line's slot; it drops by one line height per line.
  float y = top - lineHeight;
  for (const std::string& line : lines) {
    float width = text::measureWidth(line, fontSize);
    auto placeX = [&](float shown) {
      if (alignment == TextHAlignment::kCenter) return (boxWidth - shown) / 2;
      if (alignment == TextHAlignment::kRight) return boxWidth - shown;
      return 0.0f;
    };
    std::optional<render::TextLine> drawn;
    // A node scaled to 0 has no pixels per unit, and the mask sizes below are divided by this
    // value.
    if (pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit)) {
      drawn = fonts.renderLine(line, fontFile, fontSize * pixelsPerUnit);
    }
    if (drawn) {
      // The mask's size goes back to label units, capped at the measured width. A 130 pixel mask
      // at 2 pixels per unit is 65 wide; in a slot of 60 the whole mask is squeezed into 60.
      float shown = std::min(static_cast<float>(drawn->mask.width) / pixelsPerUnit, width);
      float height = static_cast<float>(drawn->mask.height) / pixelsPerUnit;
      Rect area(placeX(shown), y + (lineHeight - height) / 2, shown, height);
      ImagePlacement placement{Rect(0, 0, static_cast<float>(drawn->mask.width),
                                    static_cast<float>(drawn->mask.height))};
      canvas->drawImage(drawn->mask, placement, area, nodeToWorld, node.getDisplayedColor(),
                        node.getDisplayedOpacity(), context.currentScissor());
      y -= lineHeight;
      continue;
    }
    float x = placeX(width);
    std::string_view rest(line);
    // Consumes one code point per turn, so the loop relies on prefixBytes() being above 0 for
    // non-empty text. Spaces draw no block but still advance x.
    while (!rest.empty()) {
      size_t bytes = text::prefixBytes(rest, 1);
      if (rest.substr(0, bytes) != " ") {
        Rect glyph(x + advance * 0.1f, y + lineHeight * 0.15f, advance * 0.8f, fontSize * 0.8f);
        canvas->fillRect(nodeToWorld.apply(glyph), node.getDisplayedColor(),
                         node.getDisplayedOpacity(), context.currentScissor());
      }
      rest.remove_prefix(bytes);
      x += advance;
    }
    y -= lineHeight;
  }
}

}  // namespace engine
