#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/math/geometry.h"

namespace engine {

// An image known to the texture cache: its key (full path, or a registered name) and its size in
// pixels. Headless, so no pixels are held; the reference count is what the cache's sweeps see.
class Texture : public Object {
 public:
  Texture(std::string key, Size size) : key_(std::move(key)), size_(size) {}

  const std::string& getKey() const { return key_; }
  const Size& getContentSize() const { return size_; }

 private:
  std::string key_;
  Size size_;
};

}  // namespace engine
