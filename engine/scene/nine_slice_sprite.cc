/*
 * Stretches an image over the node's content size by cutting it into a 3 x 3 grid. The setters
 * look up a texture or frame and pass it to show(), which stores it with its original size and
 * name. draw() cuts source slices from the picture at the cap insets and pairs them with the
 * target slices of getSliceRects(). The two grids must keep the same row order, bottom row first,
 * although image rows count from the top.
 */
#include "engine/scene/nine_slice_sprite.h"

#include <algorithm>

#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/dump.h"
#include "engine/scene/render_context.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

// Splits `length` into (first cap, middle, last cap) for caps of the given sizes.
std::array<float, 3> splitAxis(float length, float first, float last) {
  if (length <= 0) return {0, 0, 0};
  float caps = first + last;
  // Caps that do not fit share the length in proportion: a length of 10 with caps of 20 and 20 has
  // a ratio of 0.25 and gives 5, 0, 5. With room to spare, a length of 100 with caps of 20 and 30
  // gives 20, 50, 30.
  if (caps > length && caps > 0) {
    float ratio = length / caps;
    return {first * ratio, 0, last * ratio};
  }
  return {first, length - caps, last};
}

}  // namespace

NineSliceSprite* NineSliceSprite::create() {
  return createAutoreleased<NineSliceSprite>();
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
  auto* sprite = new NineSliceSprite();
  sprite->init();
  sprite->setCapInsets(capInsets);
  if (!sprite->setImageFile(file)) {
    // The sprite is not in the autorelease pool yet, so a failed load deletes it directly.
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name,
                                                            const Rect& capInsets) {
  return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name),
                               capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame) return nullptr;
  auto* sprite = new NineSliceSprite();
  sprite->init();
  sprite->setCapInsets(capInsets);
  sprite->setSpriteFrame(frame);
  sprite->autorelease();
  return sprite;
}

bool NineSliceSprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void NineSliceSprite::show(Texture* texture, SpriteFrame* frame, Size imageSize,
                           const std::string& name) {
  // Has to be read before the fields change. The image's size is taken only when the sprite was
  // empty and had no size, so a preferred size set before the first image survives, and so does
  // the current size on a later change of image.
  bool wasEmpty = isEmpty();
  Ref<SpriteFrame> keep(frame);
  texture_ = texture;
  frame_ = frame;
  imageName_ = name;
  originalSize_ = imageSize;
  if (wasEmpty && getContentSize().isEmpty()) setContentSize(imageSize);
}

bool NineSliceSprite::setImageFile(const std::string& file) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  if (!texture) return false;
  show(texture, nullptr, texture->getContentSize(), file);
  return true;
}

bool NineSliceSprite::setSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (!frame) return false;
  show(frame->getTexture(), frame, frame->getOriginalSize(), name);
  return true;
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    // A null frame empties the sprite but leaves its content size alone, since wasEmpty is then
    // false for a sprite that showed something.
    show(nullptr, nullptr, Size(), std::string());
    return;
  }
  show(frame->getTexture(), frame, frame->getOriginalSize(), frame->getName());
}

Rect NineSliceSprite::getCapInsets() const {
  // All-zero insets stand for "not set". The third is worked out on each call, so it follows a
  // change of image: a 90 x 60 image gives x 30, y 20, width 30, height 20.
  if (capInsets_ == Rect()) {
    return Rect(originalSize_.width / 3, originalSize_.height / 3, originalSize_.width / 3,
                originalSize_.height / 3);
  }
  return capInsets_;
}

std::array<Rect, 9> NineSliceSprite::getSliceRects() const {
  Rect insets = getCapInsets();
  float left = std::max(insets.minX(), 0.0f);
  // The insets are a rectangle, so the far caps are what remains beyond it: in an image 90 wide,
  // insets from 30 to 60 leave a right cap of 30. Insets reaching past the image give a cap of 0,
  // not a negative one.
  float right = std::max(originalSize_.width - insets.maxX(), 0.0f);
  float top = std::max(insets.minY(), 0.0f);
  float bottom = std::max(originalSize_.height - insets.maxY(), 0.0f);
  const Size& size = getContentSize();
  std::array<float, 3> xs = splitAxis(size.width, left, right);
  // The node's y grows upwards, so the bottom cap comes first and row 0 is the bottom row.
  std::array<float, 3> ys = splitAxis(size.height, bottom, top);
  std::array<Rect, 9> slices;
  float y = 0;
  for (int row = 0; row < 3; ++row) {
    float x = 0;
    for (int column = 0; column < 3; ++column) {
      slices[static_cast<size_t>(row * 3 + column)] = Rect(x, y, xs[column], ys[row]);
      x += xs[column];
    }
    y += ys[row];
  }
  return slices;
}

void NineSliceSprite::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
  if (isEmpty() || !context.canvas()) return;
  // A frame is a part of its texture, so the source rectangles below are offset by its corner.
  Rect picture = frame_ ? frame_->getRect() : Rect(Vec2(), originalSize_);
  bool rotated = frame_ && frame_->isRotated();
  if (rotated) {
    // A turned picture is stretched whole rather than cut into slices.
    if (!drawImagePixels(context, *this, nodeToWorld, texture_.get(), {picture, true},
                         Rect(Vec2(), getContentSize()))) {
      drawImageBox(context, *this, nodeToWorld);
    }
    return;
  }
  // Source slices in picture pixels (rows from the top): the caps at the insets' sides.
  Rect insets = getCapInsets();
  float left = std::clamp(insets.minX(), 0.0f, picture.size.width);
  // Using left as the lower bound keeps the edges in order, so no source slice has a negative
  // width: insets from 40 to 140 in a picture 90 wide give 40 and 90, and a right cap of 0. top
  // and bottom work the same way.
  float right = std::clamp(insets.maxX(), left, picture.size.width);
  float top = std::clamp(insets.minY(), 0.0f, picture.size.height);
  float bottom = std::clamp(insets.maxY(), top, picture.size.height);
  std::array<float, 4> xs{0, left, right, picture.size.width};
  std::array<float, 4> ys{picture.size.height, bottom, top, 0};  // slice rows run upwards
  std::array<Rect, 9> slices = getSliceRects();
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      // ys runs downwards in value, so ys[row + 1] is the slice's upper edge in the image. For a
      // height of 30 with edges at 10 and 20, ys is 30, 20, 10, 0 and row 0 reads from 20, 10
      // high.
      Rect source(picture.minX() + xs[column], picture.minY() + ys[row + 1],
                  xs[column + 1] - xs[column], ys[row] - ys[row + 1]);
      // The first slice that cannot be drawn ends the loop, and one box then stands for the whole
      // node.
      if (!drawImagePixels(context, *this, nodeToWorld, texture_.get(), {source},
                           slices[row * 3 + column])) {
        drawImageBox(context, *this, nodeToWorld);
        return;
      }
    }
  }
}

void NineSliceSprite::describe(std::string& out) const {
  // A sprite without an image name adds nothing to the dump.
  if (imageName_.empty()) return;
  out += frame_ ? " frame=" : " image=";
  out += quoteDumpText(imageName_);
}

}  // namespace engine
