#pragma once

#include <map>
#include <string>

#include "engine/resources/texture.h"

namespace engine {

// Textures by full path (see findImage). The cache holds one reference to each; sprites and
// sprite frames hold their own. Main thread only.
class TextureCache {
 public:
  static TextureCache& getInstance();

  // The cached texture of the image, loading it on first use; null when the image is unknown or
  // its file is damaged.
  Texture* addImage(const std::string& name);
  // The cached texture of the image, or null; never loads.
  Texture* getTextureForKey(const std::string& name) const;

  void removeTexture(Texture* texture);
  void removeTextureForKey(const std::string& name);
  // Drops every texture that only the cache holds; returns how many.
  size_t removeUnusedTextures();
  void removeAllTextures();

  size_t textureCount() const { return textures_.size(); }
  // Textures loaded and dropped since start (or the last resetCounts).
  int loads() const { return loads_; }
  int removals() const { return removals_; }
  void resetCounts() { loads_ = removals_ = 0; }

 private:
  std::string keyFor(const std::string& name) const;

  std::map<std::string, Texture*> textures_;
  int loads_ = 0;
  int removals_ = 0;
};

}  // namespace engine
