// The text backend on FreeType: antialiased glyphs from TrueType and OpenType files.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/text_backend.h"
#include "engine/text/utf.h"

namespace engine::render {

// Owns the FreeType handle and the faces opened through it, by path. A failed load is stored as
// null, so the file is not tried again.
struct TextRasterizer::Backend::Library {
  FT_Library library = nullptr;
  std::map<std::string, FT_Face> faces;  // null: the file did not load

  FT_Face face(const std::string& path) {
    if (!library) return nullptr;
    auto it = faces.find(path);
    if (it != faces.end()) return it->second;
    FT_Face loaded = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &loaded) != 0) loaded = nullptr;
    // Bitmap-only fonts are refused, since render asks for arbitrary sizes.
    if (loaded && !FT_IS_SCALABLE(loaded)) {
      FT_Done_Face(loaded);
      loaded = nullptr;
    }
    faces.emplace(path, loaded);
    return loaded;
  }
};

// A failed start leaves the handle null; face then returns null for every path, so canLoad is
// false and render gives nullopt.
TextRasterizer::Backend::Backend() : library_(new Library()) {
  if (FT_Init_FreeType(&library_->library) != 0) library_->library = nullptr;
}

TextRasterizer::Backend::~Backend() {
  // Faces go before the library, because FT_Done_FreeType destroys the faces that are left and
  // their pointers would dangle.
  for (auto& [path, face] : library_->faces) {
    if (face) FT_Done_Face(face);
  }
  if (library_->library) FT_Done_FreeType(library_->library);
  delete library_;
}

bool TextRasterizer::Backend::canLoad(const std::string& path) {
  return library_->face(path) != nullptr;
}

// Works in two passes: the first loads the glyphs and moves the pen, the second copies their
// coverage into a mask whose width is known only by then.
std::optional<TextLine> TextRasterizer::Backend::render(const std::string& path,
                                                        std::string_view utf8, float pixelSize) {
  FT_Face face = library_->face(path);
  if (!face || utf8.empty()) return std::nullopt;
  float size = std::clamp(std::isfinite(pixelSize) ? pixelSize : 1.0f, 1.0f, kMaxPixelSize);
  // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 12.5 pixels is passed as 800.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0) {
    return std::nullopt;
  }
  int ascent = static_cast<int>(std::ceil(static_cast<double>(face->size->metrics.ascender) / 64));
  // FreeType gives the descender as a negative number below the baseline: -200 becomes 200 / 64,
  // rounded up to 4 rows.
  int descent =
      static_cast<int>(std::ceil(static_cast<double>(-face->size->metrics.descender) / 64));
  ascent = std::max(ascent, 1);
  descent = std::max(descent, 0);

  // Glyphs are drawn as they come; each is kept until the line's width is known.
  struct Glyph {
    int left, top, width, rows;
    std::vector<uint8_t> coverage;
  };
  std::vector<Glyph> glyphs;
  std::vector<long> pens;
  long pen = 0;  // 26.6 fixed point
  FT_UInt previous = 0;
  size_t at = 0;
  const long maxPen = long{kMaxLineWidth} * 64;
  for (size_t count = 0; at < utf8.size() && count < kMaxCodePoints && pen < maxPen; ++count) {
    char32_t codePoint = ::text::kReplacement;
    size_t length = ::text::decodeUtf8(utf8, at, codePoint);
    // A malformed byte is drawn as the replacement character and skipped alone, so the loop always
    // moves forward.
    if (length == 0) {
      codePoint = ::text::kReplacement;
      length = 1;
    }
    at += length;
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 is the missing glyph, and previous is also 0 at the start, so neither case is
    // kerned.
    if (FT_HAS_KERNING(face) && previous && index) {
      FT_Vector kerning;
      if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0) {
        pen += kerning.x;
      }
    }
    previous = index;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph{slot->bitmap_left,
                slot->bitmap_top,
                static_cast<int>(bitmap.width),
                static_cast<int>(bitmap.rows),
                {}};
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer) {
      glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows));
      for (int row = 0; row < glyph.rows; ++row) {
        // Rows lie pitch bytes apart, which can be more than the width, so each is copied by
        // itself. The copy is needed because the next FT_Load_Glyph reuses the slot.
        const uint8_t* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        std::copy(source, source + glyph.width,
                  glyph.coverage.begin() + static_cast<long>(row) * glyph.width);
      }
    } else {
      // Other bitmap formats draw nothing, but the glyph still advances the pen.
      glyph.width = glyph.rows = 0;
    }
    glyphs.push_back(std::move(glyph));
    pens.push_back(pen);
    pen += slot->advance.x;
  }
  int width = static_cast<int>(std::ceil(static_cast<double>(pen) / 64));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // A glyph can reach past its own advance, as slanted letters do, so the pen's end alone could
    // cut it off.
    width = std::max(width, static_cast<int>(pens[i] / 64) + glyphs[i].left + glyphs[i].width);
  }
  width = std::min(width, kMaxLineWidth);
  if (width <= 0) return std::nullopt;

  TextLine line{Image(width, ascent + descent, 255, 255, 255, 0), ascent};
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& glyph = glyphs[i];
    int originX = static_cast<int>(pens[i] / 64) + glyph.left;
    // bitmap_top counts up from the baseline, which lies at row ascent: with ascent 12 and top 9
    // the glyph starts at row 3.
    int originY = ascent - glyph.top;
    for (int row = 0; row < glyph.rows; ++row) {
      int y = originY + row;
      if (y < 0 || y >= line.mask.height) continue;
      for (int column = 0; column < glyph.width; ++column) {
        int x = originX + column;
        if (x < 0 || x >= line.mask.width) continue;
        uint8_t& alpha = line.mask.at(x, y)[3];
        // Where neighbouring glyphs overlap the stronger coverage stays, so an empty corner of one
        // does not erase the other.
        alpha = std::max(alpha, glyph.coverage[static_cast<size_t>(row) * glyph.width + column]);
      }
    }
  }
  return line;
}

}  // namespace engine::render
