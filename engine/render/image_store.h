#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine::render {

// Decoded pixels of image files, by full path, for screen captures (ordinary frames hold no
// pixels). A file is read and decoded once; one that is not a PNG or is refused by the decoder is
// remembered as such and reported once (a missing file is remembered silently). Main thread
// only.
class ImageStore {
 public:
  static ImageStore& getInstance();

  // The pixels of the file at `path`; null when there are none to draw (the caller draws a box).
  const Image* find(const std::string& path);
  void clear();
  // Receives one line for each file that was refused (path and reason).
  void setReporter(std::function<void(const std::string&)> reporter) {
    reporter_ = std::move(reporter);
  }

  // Decoded pixels kept at most; past this the store starts afresh.
  static constexpr size_t kMaxPixels = size_t{1} << 26;

 private:
  std::map<std::string, std::optional<Image>> images_;
  size_t pixels_ = 0;
  std::function<void(const std::string&)> reporter_;
};

}  // namespace engine::render
