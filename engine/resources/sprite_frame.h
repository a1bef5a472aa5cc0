#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/math/geometry.h"
#include "engine/resources/texture.h"

namespace engine {

// A named part of a texture (one picture of a sprite sheet). `rect` is where the trimmed picture
// lies in the texture, with the picture's own width and height (stored turned by a quarter when
// `rotated`); `originalSize` is its size before trimming, the size a sprite of the frame takes. The
// texture (retained) may be null when the sheet's image is not known.
class SpriteFrame : public Object {
 public:
  static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false,
                             Vec2 offset = Vec2(), Size originalSize = Size());
  bool init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

  Texture* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }
  // The name it was cached under, and the sheet it came from ("" when added by hand).
  const std::string& getName() const { return name_; }
  const std::string& getSheet() const { return sheet_; }
  void setOrigin(const std::string& name, const std::string& sheet) {
    name_ = name;
    sheet_ = sheet;
  }

 private:
  Ref<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
  std::string name_;
  std::string sheet_;
};

}  // namespace engine
