/*
 * Turns text into rows of picture glyphs, one image per character code and style, with a blank gap
 * where no image is found. createMoney uses cached sprite frames only, while modifyFont can also
 * load single image files and notes when each was last asked for. After each rebuild,
 * refreshTextureMap uses those times to drop textures that have been idle and unused.
 */
#include "ui/label/font_manager.h"

#include <climits>

#include "core/config/language.h"
#include "core/entry/game_time.h"
#include "core/entry/scale.h"
#include "core/text/money_format.h"
#include "core/text/utf.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"
#include "ui/label/money_font.h"

namespace {

engine::Node* gap() {
  engine::Node* node = engine::Node::create();
  entry::ScaledSize size = entry::scalef(17, 10);
  node->setContentSize(engine::Size(size.width, size.height));
  return node;
}

bool wellFormedUtf8(const std::string& text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t codePoint = 0;
    size_t length = text::decodeUtf8(text, pos, codePoint);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

}  // namespace

FontManager& FontManager::getInstance() {
  static FontManager manager;
  return manager;
}

// Style 3 and '+' (code 43) give "3_43.png".
std::string FontManager::imageName(int style, int code) {
  return std::to_string(style) + "_" + std::to_string(code) + ".png";
}

MoneyFont* FontManager::createMoney(long long amount, int style, const std::string& suffix) {
  // |LLONG_MIN| does not fit; LLONG_MAX is shortened to the same text.
  long long magnitude = amount == LLONG_MIN ? LLONG_MAX : (amount < 0 ? -amount : amount);
  std::string text = amount > 0 ? "+" : (amount < 0 ? "-" : "");
  text += formatMoney(magnitude, 10);
  text += suffix;

  MoneyFont* font = MoneyFont::create();
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  for (char c : text) {
    if (c == '.') continue;
    // The cast keeps bytes above 127 from becoming negative codes. The suffix is read byte by
    // byte, so a character outside ASCII takes several parts.
    std::string name = imageName(style, static_cast<unsigned char>(c));
    if (frames.getSpriteFrameByName(name))
      font->addPart(engine::Sprite::createWithSpriteFrameName(name));
    else
      font->addPart(gap());
  }
  return font;
}

void FontManager::modifyFont(MoneyFont* font, const std::string& text, int style) {
  if (!font) return;
  font->removeAllParts();
  std::string lower = entry::convertToLower(text);
  // The old parts are already gone, so malformed text leaves the font empty.
  if (wellFormedUtf8(lower)) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // A character outside the basic plane is two UTF-16 units and so makes two parts.
    for (char16_t unit : text::utf8ToUtf16(lower)) {
      std::string name = imageName(style, unit);
      engine::Sprite* sprite = nullptr;
      if (frames.getSpriteFrameByName(name)) {
        sprite = engine::Sprite::createWithSpriteFrameName(name);
      } else {
        // Noted even if the file turns out to be missing; such an entry is erased once it has been
        // idle long enough.
        lastUse_[name] = entry::currentTime();
        sprite = engine::Sprite::create(name);
      }
      font->addPart(sprite ? sprite : gap());
    }
  }
  font->getContentSize();
  refreshTextureMap();
}

void FontManager::refreshTextureMap() {
  double now = entry::currentTime();
  engine::TextureCache& textures = engine::TextureCache::getInstance();
  for (auto it = lastUse_.begin(); it != lastUse_.end();) {
    if (now - it->second <= kIdleSeconds) {
      ++it;
      continue;
    }
    engine::Texture* texture = textures.getTextureForKey(it->first);
    // One reference is the cache's own; more mean that something still uses the texture. The entry
    // then keeps its old time and is tested again on the next refresh.
    if (texture && texture->referenceCount() > 1) {
      ++it;
      continue;
    }
    if (texture) textures.removeTexture(texture);
    it = lastUse_.erase(it);
  }
}

double FontManager::lastUse(const std::string& name) const {
  auto it = lastUse_.find(name);
  // Names served from the sprite frame cache are not recorded, so they give -1 unless an earlier
  // file load noted them.
  return it == lastUse_.end() ? -1 : it->second;
}
