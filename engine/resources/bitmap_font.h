#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/object.h"

namespace engine {

// The metrics of a bitmap font description (a text ".fnt" file): the line height from its
// "common lineHeight=N" line and each glyph's advance from its "char id=N ... xadvance=N" lines.
// The glyph pictures are not needed headless.
class BitmapFont : public Object {
 public:
  // Cached by full path; null when the file is missing or describes no glyph.
  static BitmapFont* load(const std::string& file);
  // Parses description text; null when it describes no glyph.
  static BitmapFont* parse(const std::string& text);
  static void purgeCache();

  float getLineHeight() const { return lineHeight_; }
  bool hasGlyph(uint32_t codePoint) const { return advances_.count(codePoint) != 0; }
  // The advance of a glyph; 0 for glyphs the font lacks.
  float getAdvance(uint32_t codePoint) const;
  size_t glyphCount() const { return advances_.size(); }

 private:
  float lineHeight_ = 0;
  std::map<uint32_t, float> advances_;
};

}  // namespace engine
