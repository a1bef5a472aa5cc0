/*
 * Fills a layer's content rectangle with one colour. The factories and the plain init settle size,
 * colour and opacity through the four-argument init; drawing then maps the rectangle to world
 * space and fills it within the current scissor.
 */
#include "engine/scene/color_layer.h"

#include <cstdio>

#include "engine/base/director.h"
#include "engine/render/canvas.h"
#include "engine/scene/render_context.h"

namespace engine {

// The visible size is read once, here; a later change does not resize the layer.
ColorLayer* ColorLayer::create(const Color3& color, uint8_t opacity) {
  const Size& size = Director::getInstance().getVisibleSize();
  return create(color, opacity, size.width, size.height);
}

ColorLayer* ColorLayer::create(const Color3& color, uint8_t opacity, float width, float height) {
  return createAutoreleased<ColorLayer>(color, opacity, width, height);
}

// Starts black at opacity 0, so nothing shows until the opacity is raised.
bool ColorLayer::init() {
  const Size& size = Director::getInstance().getVisibleSize();
  return init(Color3::black(), 0, size.width, size.height);
}

bool ColorLayer::init(const Color3& color, uint8_t opacity, float width, float height) {
  Layer::init();
  setColor(color);
  setOpacity(opacity);
  setContentSize(Size(width, height));
  return true;
}

void ColorLayer::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
  // Without a canvas there is nothing to draw into, and the visit goes on.
  if (Canvas* canvas = context.canvas()) {
    const Size& size = getContentSize();
    canvas->fillRect(nodeToWorld.apply(Rect(0, 0, size.width, size.height)), getDisplayedColor(),
                     getDisplayedOpacity(), context.currentScissor());
  }
}

void ColorLayer::describe(std::string& out) const {
  char buffer[32];
  // Six padded digits keep leading zeros: 0xff prints as #0000ff. This is the layer's own colour,
  // while draw uses the displayed one.
  std::snprintf(buffer, sizeof buffer, " color=#%06x", getColor().toRgb());
  out += buffer;
}

}  // namespace engine
