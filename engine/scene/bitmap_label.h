#pragma once

#include <string>

#include "engine/resources/bitmap_font.h"
#include "engine/scene/node.h"

namespace engine {

// A line of text drawn from a bitmap font (digits for counters and clocks). Its size is the sum
// of the glyph advances by the font's line height; one line per '\n'.
class BitmapLabel : public Node {
 public:
  // Null when the font file is missing or describes no glyph.
  static BitmapLabel* create(const std::string& text, const std::string& fontFile);
  using Node::init;
  bool init(const std::string& text, const std::string& fontFile);

  virtual void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getFontFile() const { return fontFile_; }
  BitmapFont* getFont() const { return font_.get(); }

  void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
  const char* kindName() const override { return "BitmapLabel"; }
  void describe(std::string& out) const override;

 private:
  void measure();

  std::string text_;
  std::string fontFile_;
  Ref<BitmapFont> font_;
};

}  // namespace engine
