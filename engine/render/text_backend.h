#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/text_raster.h"

namespace engine::render {

// The font library behind TextRasterizer: loads font files (each once; one that fails stays
// failed) and draws lines of code points into masks.
class TextRasterizer::Backend {
 public:
  Backend();
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // False when the file is not a font this library can use.
  bool canLoad(const std::string& path);
  std::optional<TextLine> render(const std::string& path, std::string_view utf8, float pixelSize);

 private:
  struct Library;
  Library* library_;
};

}  // namespace engine::render
