/*
 * Picks a font file for a requested font name and hands the drawing of a line to the backend.
 * renderLine first resolves the name to a path, trying the name's own file and then the fallback
 * lists, and passes that path on. Each answer is remembered by requested name, so the file search
 * and the load test run once per name until the fallback lists are replaced.
 */
#include "engine/render/text_raster.h"

#include "engine/platform/file_utils.h"
#include "engine/render/text_backend.h"

namespace engine::render {

TextRasterizer& TextRasterizer::getInstance() {
  // Allocated once and not deleted, so it stays usable while other static objects are being
  // destroyed at exit.
  static TextRasterizer* rasterizer = new TextRasterizer();
  return *rasterizer;
}

TextRasterizer::TextRasterizer()
    : backend_(std::make_unique<Backend>()),
      regular_(defaultRegularFonts()),
      bold_(defaultBoldFonts()) {}

// Defined here, where Backend is a complete type: the unique_ptr needs that to delete it, and the
// header only declares the class.
TextRasterizer::~TextRasterizer() = default;

std::vector<std::string> TextRasterizer::defaultRegularFonts() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
          "/usr/share/fonts/truetype/freefont/FreeSans.ttf"};
}

std::vector<std::string> TextRasterizer::defaultBoldFonts() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
          "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"};
}

void TextRasterizer::setFallbackFonts(std::vector<std::string> regular,
                                      std::vector<std::string> bold) {
  regular_ = std::move(regular);
  bold_ = std::move(bold);
  // Remembered answers may point to fonts of the old lists, or be "" where a new list would now
  // find one.
  resolved_.clear();
}

std::string TextRasterizer::resolveFont(const std::string& fontFile) {
  auto it = resolved_.find(fontFile);
  if (it != resolved_.end()) return it->second;
  std::string found;
  if (!fontFile.empty()) {
    std::string own = FileUtils::getInstance().fullPathForFilename(fontFile);
    // A file that exists but does not load as a font is treated like a missing one and goes on to
    // the fallbacks.
    if (!own.empty() && backend_->canLoad(own)) found = own;
  }
  if (found.empty()) {
    // The match is case-sensitive and looks anywhere in the name: "Arial-Bold.ttf" counts as bold,
    // "arial-bold.ttf" does not.
    bool bold = fontFile.find("Bold") != std::string::npos;
    // A bold name takes a bold fallback first, then any regular one.
    for (const auto* list : {bold ? &bold_ : &regular_, &regular_}) {
      for (const std::string& path : *list) {
        if (backend_->canLoad(path)) {
          found = path;
          break;
        }
      }
      if (!found.empty()) break;
    }
  }
  // A failed search is stored too, as "", so a name without a font is not searched again on every
  // line drawn.
  resolved_.emplace(fontFile, found);
  return found;
}

std::optional<TextLine> TextRasterizer::renderLine(std::string_view utf8,
                                                   const std::string& fontFile, float pixelSize) {
  std::string path = resolveFont(fontFile);
  if (path.empty()) return std::nullopt;
  return backend_->render(path, utf8, pixelSize);
}

}  // namespace engine::render
