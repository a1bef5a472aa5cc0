/*
 * Builds sprites and turns their state into one image call on the canvas. The factories for a
 * file, frame or texture run an init method, which centres the anchor and then goes through a
 * setter. The setters change texture, frame, rectangle, name and content size together, and draw
 * reads them to place the picture in local coordinates. When no pixels are stored under the
 * texture's key, a box is drawn instead.
 */
#include "engine/scene/sprite.h"

#include "engine/render/canvas.h"
#include "engine/render/image_store.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/dump.h"
#include "engine/scene/render_context.h"

namespace engine {

Sprite* Sprite::create() {
  return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
  auto* sprite = new Sprite();
  if (!sprite->initWithFile(file)) {
    // The object is not in the autorelease pool yet, so a failed load has to delete it here.
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  auto* sprite = new Sprite();
  sprite->initWithSpriteFrame(frame);
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  if (!texture) return nullptr;
  auto* sprite = new Sprite();
  sprite->initWithTexture(texture);
  sprite->autorelease();
  return sprite;
}

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  init();
  return setTexture(file);
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  init();
  return setSpriteFrame(name);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  init();
  setSpriteFrame(frame);
  return frame != nullptr;
}

bool Sprite::initWithTexture(Texture* texture) {
  init();
  setTexture(texture);
  return texture != nullptr;
}

bool Sprite::setTexture(const std::string& file) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  if (!texture) return false;
  setTexture(texture);
  // The call above stored the texture's key as the name, so the name as given must be written
  // after it.
  imageName_ = file;
  return true;
}

void Sprite::setTexture(Texture* texture) {
  // The new texture is retained before the old frame is let go, so a texture held only by that
  // frame survives the switch.
  texture_ = texture;
  frame_.reset();
  imageName_ = texture ? texture->getKey() : std::string();
  Size size = texture ? texture->getContentSize() : Size();
  setTextureRect(Rect(Vec2(), size));
}

bool Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (!frame) return false;
  setSpriteFrame(frame);
  imageName_ = name;
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  Ref<SpriteFrame> keep(frame);
  frame_ = frame;
  texture_ = frame ? frame->getTexture() : nullptr;
  imageName_ = frame ? frame->getName() : std::string();
  // Set directly, because setTextureRect would shrink the content size to the trimmed rectangle. A
  // 60x40 rectangle from a 100x100 original must still give a 100x100 node.
  textureRect_ = frame ? frame->getRect() : Rect();
  setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setTextureRect(const Rect& rect) {
  textureRect_ = rect;
  setContentSize(rect.size);
}

void Sprite::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
  if (isEmpty() || !context.canvas()) return;
  const Size& size = getContentSize();
  // A trimmed frame's picture sits inside the original size, moved by the frame's offset; a
  // content size set by hand stretches the whole.
  Rect area(Vec2(), size);
  if (frame_) {
    const Size& original = frame_->getOriginalSize();
    const Rect& rect = frame_->getRect();
    // An original side of zero cannot be divided by, so that axis keeps scale 1.
    float sx = original.width > 0 ? size.width / original.width : 1;
    float sy = original.height > 0 ? size.height / original.height : 1;
    // Original 100x100, rectangle 60x40, offset (10, 5) and content size 200x100 give sx = 2 and
    // sy = 1. The area then starts at ((100 - 60) / 2 + 10) * 2 = 60 and 30 + 5 = 35, and measures
    // 120x40.
    area = Rect(((original.width - rect.size.width) / 2 + frame_->getOffset().x) * sx,
                ((original.height - rect.size.height) / 2 + frame_->getOffset().y) * sy,
                rect.size.width * sx, rect.size.height * sy);
  }
  // The placement flips the pixels; the area must be mirrored too, or uneven trimmed margins would
  // stay on the wrong side. In the example above x becomes 200 - (60 + 120) = 20.
  if (flippedX_) area.origin.x = size.width - area.maxX();
  if (flippedY_) area.origin.y = size.height - area.maxY();
  ImagePlacement placement{textureRect_, frame_ && frame_->isRotated(), flippedX_, flippedY_};
  // A frame without a texture does not count as empty, so it gets this far and is drawn as a box.
  if (!drawImagePixels(context, *this, nodeToWorld, texture_.get(), placement, area)) {
    drawImageBox(context, *this, nodeToWorld);
  }
}

void Sprite::describe(std::string& out) const {
  if (imageName_.empty()) return;
  out += frame_ ? " frame=" : " image=";
  out += quoteDumpText(imageName_);
}

bool drawImagePixels(RenderContext& context, const Node& node, const AffineTransform& nodeToWorld,
                     const Texture* texture, const ImagePlacement& placement, const Rect& area) {
  Canvas* canvas = context.canvas();
  if (!canvas || !texture) return false;
  const render::Image* pixels = render::ImageStore::getInstance().find(texture->getKey());
  if (!pixels) return false;
  canvas->drawImage(*pixels, placement, area, nodeToWorld, node.getDisplayedColor(),
                    node.getDisplayedOpacity(), context.currentScissor());
  return true;
}

void drawImageBox(RenderContext& context, const Node& node, const AffineTransform& nodeToWorld) {
  Canvas* canvas = context.canvas();
  if (!canvas) return;
  const Size& size = node.getContentSize();
  Rect box = nodeToWorld.apply(Rect(0, 0, size.width, size.height));
  uint8_t opacity = node.getDisplayedOpacity();
  // Integer division: opacity 255 fills with 85, and opacities below 3 leave only the outline.
  canvas->fillRect(box, node.getDisplayedColor(), static_cast<uint8_t>(opacity / 3),
                   context.currentScissor());
  canvas->strokeRect(box, node.getDisplayedColor(), opacity, context.currentScissor());
}

}  // namespace engine
