/*
 * Turns a percentage into a sweep angle or a bar rectangle and draws a plain filled box for it in
 * the node's displayed colour. The sprite supplies the content size and the image name for the
 * dump; its pixels are not drawn here.
 */
#include "engine/scene/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/scene/dump.h"
#include "engine/scene/render_context.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
  if (!sprite) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  // The size is taken once, so resizing the sprite afterwards needs another setSprite call.
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
  // NaN is tested first because std::clamp would let it through.
  percentage_ = std::isnan(percentage) ? 0 : std::clamp(percentage, 0.0f, 100.0f);
}

float ProgressTimer::getSweepDegrees() const {
  float sweep = percentage_ / 100 * 360;
  return reverse_ ? -sweep : sweep;
}

Rect ProgressTimer::getBarRect() const {
  float alpha = percentage_ / 100;
  // Works on one axis in fractions of the size. Rate 0 keeps the full extent, rate 1 follows the
  // percentage. With midpoint 0, rate 1 and 25 percent, the extent 0.25 gives -0.125..0.125, which
  // is shifted to 0..0.25.
  auto axis = [&](float mid, float rate) {
    float extent = (1 - rate) + rate * alpha;
    float low = mid - extent / 2, high = mid + extent / 2;
    // An overhanging end is shifted back inside rather than cut, so the bar keeps its full extent.
    if (low < 0) {
      high -= low;
      low = 0;
    }
    if (high > 1) {
      low -= high - 1;
      high = 1;
    }
    return std::pair(std::max(low, 0.0f), high);
  };
  auto [x0, x1] = axis(midpoint_.x, barChangeRate_.x);
  auto [y0, y1] = axis(midpoint_.y, barChangeRate_.y);
  const Size& size = getContentSize();
  return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

void ProgressTimer::setColor(const Color3& color) {
  Node::setColor(color);
  // The sprite is held by reference and not added as a child, so colour cascading would not reach
  // it.
  if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  if (sprite_) sprite_->setOpacity(opacity);
}

void ProgressTimer::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
  Canvas* canvas = context.canvas();
  if (!canvas || percentage_ <= 0) return;
  const Size& size = getContentSize();
  // A radial sweep is drawn as a box of proportional opacity; a bar as its rectangle.
  Rect shown = type_ == Type::kBar ? getBarRect() : Rect(0, 0, size.width, size.height);
  // A radial timer at 50 percent with displayed opacity 255 fills its whole box at 127, the
  // fraction being cut off.
  float share = type_ == Type::kBar ? 1 : percentage_ / 100;
  canvas->fillRect(nodeToWorld.apply(shown), getDisplayedColor(),
                   static_cast<uint8_t>(getDisplayedOpacity() * share), context.currentScissor());
}

void ProgressTimer::describe(std::string& out) const {
  out += type_ == Type::kRadial ? " radial" : " bar";
  if (reverse_) out += " reverse";
  appendDumpField(out, "percent", formatDumpNumber(percentage_));
  if (sprite_ && !sprite_->getImageName().empty()) {
    appendDumpField(out, "image", quoteDumpText(sprite_->getImageName()));
  }
}

}  // namespace engine
