#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

enum class TextHAlignment { kLeft, kCenter, kRight };
enum class TextVAlignment { kTop, kCenter, kBottom };

// A line or block of text in a font file at a size, measured by the text metrics. Without
// dimensions the text is one line per '\n' and the content size is the text's own; with a
// dimension width the text wraps at it and the content width is that width; a dimension height
// fixes the height. The node's colour is the text colour.
class Label : public Node {
 public:
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(),
                              TextHAlignment hAlignment = TextHAlignment::kLeft,
                              TextVAlignment vAlignment = TextVAlignment::kTop);
  using Node::init;
  bool init(const std::string& text, const std::string& fontFile, float fontSize,
            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

  virtual void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontFile(const std::string& fontFile);
  const std::string& getFontFile() const { return fontFile_; }
  void setFontSize(float fontSize);
  float getFontSize() const { return fontSize_; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  void setAlignment(TextHAlignment h) { hAlignment_ = h; }
  void setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
  }
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }

  // The laid-out lines and their metrics.
  const std::vector<std::string>& getLines() const;
  size_t getLineCount() const { return getLines().size(); }
  float getLineHeight() const;
  // Width of the widest line: the rendered text's width whatever the dimensions.
  float getTextWidth() const;
  const Size& getContentSize() const override;
  void setContentSize(const Size& size) override;

  // Shows only a slice of the rendered text: from `sourceX` of the text, `width` wide, drawn at
  // `drawX` inside the label (a text scrolling through a window).
  struct TextWindow {
    float sourceX, width, drawX;
  };
  void setTextWindow(float sourceX, float width, float drawX);
  void clearTextWindow() { window_.reset(); }
  const std::optional<TextWindow>& getTextWindow() const { return window_; }

  void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
  const char* kindName() const override { return "Label"; }
  void describe(std::string& out) const override;

 private:
  void layout() const;

  std::string text_;
  std::string fontFile_;
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlignment_ = TextHAlignment::kLeft;
  TextVAlignment vAlignment_ = TextVAlignment::kTop;
  std::optional<TextWindow> window_;

  mutable bool dirty_ = true;
  mutable std::vector<std::string> lines_;
  mutable float textWidth_ = 0;
  mutable Size measured_;
};

// Draws text for a capture with the font file (see render::TextRasterizer), in the node's
// displayed colour: each line placed by the alignment in its slot of the text metrics, never
// wider than the metrics measure it (a wider one is narrowed), and centred on the line's height.
// Without a font, one block per code point.
void drawTextLines(RenderContext& context, const Node& node, const AffineTransform& nodeToWorld,
                   const std::vector<std::string>& lines, const std::string& fontFile,
                   float fontSize, float boxWidth, TextHAlignment alignment, float top);

}  // namespace engine
