/*
 * Loads and decodes images on first request and answers later ones from a map, failures included.
 * Adding to the map leaves earlier pointers valid, but clear ends them, and find itself may call
 * it.
 */
#include "engine/render/image_store.h"

#include <filesystem>

#include "engine/platform/file_utils.h"
#include "engine/render/png_codec.h"

namespace engine::render {

// Never deleted, so it stays usable while other static objects are destroyed.
ImageStore& ImageStore::getInstance() {
  static ImageStore* store = new ImageStore();
  return *store;
}

const Image* ImageStore::find(const std::string& path) {
  if (path.empty()) return nullptr;
  auto it = images_.find(path);
  if (it == images_.end()) {
    // An image known by name only has no file: it is drawn as a box without a report.
    std::error_code failed;
    uintmax_t size = std::filesystem::file_size(path, failed);
    std::optional<std::string> bytes;
    std::string error = "file too large";
    // The size is checked first, so an oversized file is not read into memory.
    if (!failed && size <= PngLimits().maxBytes) bytes = FileUtils::readFile(path);
    if (!failed && !bytes && reporter_) reporter_(path + ": " + error);
    std::optional<Image> image;
    if (bytes) image = decodePng(*bytes, error);
    if (bytes && !image && reporter_) reporter_(path + ": " + error);
    if (image) {
      size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
      if (pixels_ + count > kMaxPixels) clear();
      pixels_ += count;
    }
    // An empty result is stored too.
    it = images_.emplace(path, std::move(image)).first;
  }
  return it->second ? &*it->second : nullptr;
}

void ImageStore::clear() {
  images_.clear();
  pixels_ = 0;
}

}  // namespace engine::render
