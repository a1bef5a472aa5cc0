#pragma once

#include <array>
#include <string>

#include "engine/resources/sprite_frame.h"
#include "engine/resources/texture.h"
#include "engine/scene/node.h"

namespace engine {

// An image stretched to any size by nine slices: the four corners keep their size, the edges
// stretch along one axis, the centre along both. The cap insets give the centre slice as a
// rectangle of the image measured from its top-left corner; zero insets take the middle third.
// The content size is the preferred size (the image's own size until one is set).
class NineSliceSprite : public Node {
 public:
  static NineSliceSprite* create();
  // Null when the file is not a known image.
  static NineSliceSprite* create(const std::string& file, const Rect& capInsets = Rect());
  // Null when no frame of that name is cached.
  static NineSliceSprite* createWithSpriteFrameName(const std::string& name,
                                                    const Rect& capInsets = Rect());
  static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());

  bool init() override;

  // Re-skins, keeping the current size (an empty sprite takes the image's size). False, and
  // nothing changes, when the image is unknown.
  bool setImageFile(const std::string& file);
  bool setSpriteFrameName(const std::string& name);
  void setSpriteFrame(SpriteFrame* frame);
  Texture* getTexture() const { return texture_.get(); }
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  const std::string& getImageName() const { return imageName_; }
  bool isEmpty() const { return !texture_ && !frame_; }

  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  // The insets in use (the middle third when none were set).
  Rect getCapInsets() const;
  void setPreferredSize(const Size& size) { setContentSize(size); }
  const Size& getPreferredSize() const { return getContentSize(); }
  const Size& getOriginalSize() const { return originalSize_; }

  // Where the slices land in the node, bottom row first, left to right. When the size is
  // smaller than the two caps together, the caps shrink in proportion and the middle vanishes.
  std::array<Rect, 9> getSliceRects() const;

  void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
  const char* kindName() const override { return "NineSlice"; }
  void describe(std::string& out) const override;

 private:
  void show(Texture* texture, SpriteFrame* frame, Size imageSize, const std::string& name);

  Ref<Texture> texture_;
  Ref<SpriteFrame> frame_;
  std::string imageName_;
  Rect capInsets_;
  Size originalSize_;
};

}  // namespace engine
