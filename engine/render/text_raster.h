#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace engine::render {

// One line of text drawn with a real font: white pixels whose alpha is the ink, as wide as the
// glyphs advance and as high as the font's ascent plus descent.
struct TextLine {
  Image mask;
  int baseline = 0;  // pixel rows from the top of the mask down to the baseline
};

// Draws text for screen captures with font files on the machine. A label's font is looked up
// through the search paths; the client's own fonts are not always at hand, so a font that is
// not found falls back to the first fallback font that exists (a bold one for a name with
// "Bold"). With no font at all, nothing is drawn here and callers draw blocks. Main thread only.
class TextRasterizer {
 public:
  static TextRasterizer& getInstance();
  ~TextRasterizer();

  // The file a label's font draws with; "" when no font is found.
  std::string resolveFont(const std::string& fontFile);
  // The line at `pixelSize` pixels per em (kept within 1 to kMaxPixelSize); nullopt when no font
  // is found, the font does not load, or the text is empty. At most kMaxCodePoints are drawn,
  // and no wider than kMaxLineWidth pixels (the rest is cut off).
  std::optional<TextLine> renderLine(std::string_view utf8, const std::string& fontFile,
                                     float pixelSize);

  // Replaces the fallback lists (first found wins) and forgets every resolved font.
  void setFallbackFonts(std::vector<std::string> regular, std::vector<std::string> bold);
  static std::vector<std::string> defaultRegularFonts();
  static std::vector<std::string> defaultBoldFonts();

  static constexpr float kMaxPixelSize = 512;
  static constexpr size_t kMaxCodePoints = 4096;
  static constexpr int kMaxLineWidth = 8192;

  class Backend;  // the font library's side

 private:
  TextRasterizer();

  std::unique_ptr<Backend> backend_;
  std::vector<std::string> regular_;
  std::vector<std::string> bold_;
  std::map<std::string, std::string> resolved_;
};

}  // namespace engine::render
