/*
 * Reads line height and glyph advances from the text form of a bitmap font description and keeps
 * the loaded fonts in a cache shared by the process. Loading resolves the name to a full path,
 * looks there in the cache, and only on a miss reads and parses the file. Parsing takes one line
 * at a time, picks key=value fields out of the two kinds of line it knows, and skips the rest.
 */
#include "engine/resources/bitmap_font.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/platform/file_utils.h"

namespace engine {
namespace {

std::map<std::string, Ref<BitmapFont>>& cache() {
  static auto* fonts = new std::map<std::string, Ref<BitmapFont>>();
  return *fonts;
}

// The integer after "key=" among the line's space-separated fields.
std::optional<long> field(std::string_view line, std::string_view key) {
  size_t at = 0;
  while (at < line.size()) {
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    std::string_view token = line.substr(at, end - at);
    // The '=' must follow the key directly, so "id" matches "id=65" but not "idx=65". Double
    // spaces give empty tokens, which fail the size test.
    if (token.size() > key.size() && token.substr(0, key.size()) == key &&
        token[key.size()] == '=') {
      std::string_view number = token.substr(key.size() + 1);
      long value = 0;
      auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      // An empty or non-numeric value fails here. Text after the digits is ignored, so "12.5"
      // reads as 12.
      if (error != std::errc() || ptr == number.data()) return std::nullopt;
      return value;
    }
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

BitmapFont* BitmapFont::parse(const std::string& text) {
  auto* font = new BitmapFont();
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Files with CRLF line ends leave a '\r' that is not part of the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with("common ")) {
      if (auto height = field(line, "lineHeight"); height && *height > 0 && *height < 100000) {
        font->lineHeight_ = static_cast<float>(*height);
      }
    } else if (line.starts_with("char ")) {
      auto id = field(line, "id");
      auto advance = field(line, "xadvance");
      // A bad line is skipped without failing the font. The range test runs before the cast to
      // uint32_t, which would turn -1 into 4294967295. When an id appears twice, the later line
      // wins.
      if (id && advance && *id >= 0 && *id <= 0x10FFFF && *advance > -100000 && *advance < 100000) {
        font->advances_[static_cast<uint32_t>(*id)] = static_cast<float>(*advance);
      }
    }
  }
  if (font->advances_.empty()) {
    font->release();
    return nullptr;
  }
  // The caller gets an autoreleased font and must hold its own reference to keep it, as the cache
  // does with its Ref.
  font->autorelease();
  return font;
}

BitmapFont* BitmapFont::load(const std::string& file) {
  std::string path = FileUtils::getInstance().fullPathForFilename(file);
  if (path.empty()) return nullptr;
  // The key is the resolved path, so two names that lead to the same file share one font.
  auto it = cache().find(path);
  if (it != cache().end()) return it->second.get();
  std::optional<std::string> text = FileUtils::readFile(path);
  if (!text) return nullptr;
  BitmapFont* font = parse(*text);
  // Failures are not cached, so a later call reads the file again.
  if (font) cache()[path] = font;
  return font;
}

void BitmapFont::purgeCache() {
  cache().clear();
}

float BitmapFont::getAdvance(uint32_t codePoint) const {
  // Looks up with find, because operator[] would add an entry for a missing glyph and hasGlyph
  // would then report it.
  auto it = advances_.find(codePoint);
  return it == advances_.end() ? 0 : it->second;
}

}  // namespace engine
