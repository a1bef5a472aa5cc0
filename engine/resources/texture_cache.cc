/*
 * Loads image descriptions on first use and shares one texture per image through a map of raw
 * pointers. The map's reference is the one each texture is created with, so every path that drops
 * an entry also releases it once.
 */
#include "engine/resources/texture_cache.h"

#include "engine/platform/file_utils.h"
#include "engine/resources/image_info.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
  static TextureCache* cache = new TextureCache();
  return *cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
  std::string path = FileUtils::getInstance().fullPathForFilename(name);
  return path.empty() ? name : path;
}

Texture* TextureCache::addImage(const std::string& name) {
  if (name.empty()) return nullptr;
  if (Texture* cached = getTextureForKey(name)) return cached;
  std::optional<ImageSource> source = findImage(name);
  if (!source) return nullptr;
  auto* texture = new Texture(source->key, source->size);
  textures_[source->key] = texture;
  ++loads_;
  return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto it = textures_.find(keyFor(name));
  // Falls back to the name as given, for an entry whose key differs from the path the name
  // resolves to.
  if (it == textures_.end()) it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

// A null or unknown texture matches no entry and changes nothing, which removeTextureForKey relies
// on. The entry goes before the release, which may destroy the texture.
void TextureCache::removeTexture(Texture* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second == texture) {
      textures_.erase(it);
      ++removals_;
      texture->release();
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& name) {
  removeTexture(getTextureForKey(name));
}

size_t TextureCache::removeUnusedTextures() {
  size_t removed = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the cache's own reference, so no sprite or frame holds the texture.
    if (it->second->referenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
      ++removals_;
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

void TextureCache::removeAllTextures() {
  for (auto& [key, texture] : textures_) {
    texture->release();
    ++removals_;
  }
  textures_.clear();
}

}  // namespace engine
