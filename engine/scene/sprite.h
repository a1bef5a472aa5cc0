#pragma once

#include <string>

#include "engine/render/canvas.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/texture.h"
#include "engine/scene/node.h"

namespace engine {

// An image: a whole texture, a part of it, or a sprite frame. Its content size follows what it
// shows (the texture's size, the rectangle's, or the frame's original size). Both the texture
// and the frame are retained.
class Sprite : public Node {
 public:
  // Empty: no image, size zero.
  static Sprite* create();
  // Null when the file is not a known image.
  static Sprite* create(const std::string& file);
  // Null when no frame of that name is cached.
  static Sprite* createWithSpriteFrameName(const std::string& name);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture* texture);

  bool init() override;
  bool initWithFile(const std::string& file);
  bool initWithSpriteFrameName(const std::string& name);
  bool initWithSpriteFrame(SpriteFrame* frame);
  bool initWithTexture(Texture* texture);

  // Shows the whole image of a file; false, and nothing changes, when it is not a known image.
  bool setTexture(const std::string& file);
  // Shows the whole texture (null: nothing).
  void setTexture(Texture* texture);
  // Shows a cached frame; false, and nothing changes, when no frame has that name.
  bool setSpriteFrame(const std::string& name);
  void setSpriteFrame(SpriteFrame* frame);
  Texture* getTexture() const { return texture_.get(); }
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  bool isEmpty() const { return !texture_ && !frame_; }

  // The part of the texture shown; the content size becomes its size.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return textureRect_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedY() const { return flippedY_; }

  // The file or frame name last shown, as it was given; "" when empty.
  const std::string& getImageName() const { return imageName_; }

  // Draws the picture from its texture's pixels (flips and the frame's trimming included), or
  // its box when there are none.
  void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
  const char* kindName() const override { return "Sprite"; }
  void describe(std::string& out) const override;

 private:
  Ref<Texture> texture_;
  Ref<SpriteFrame> frame_;
  Rect textureRect_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  std::string imageName_;
};

// Draws `placement` of the texture's pixels over the local rectangle `area` for a capture, in
// the node's displayed colour and opacity. False, drawing nothing, when the texture has no pixels
// (an image known by name only, a file that does not decode) and the caller should draw a box.
bool drawImagePixels(RenderContext& context, const Node& node, const AffineTransform& nodeToWorld,
                     const Texture* texture, const ImagePlacement& placement, const Rect& area);

// Draws an image's box for a capture: a translucent fill with an outline, in the node's
// displayed colour and opacity.
void drawImageBox(RenderContext& context, const Node& node, const AffineTransform& nodeToWorld);

}  // namespace engine
