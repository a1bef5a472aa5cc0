/*
 * Draws nodes or the running scene into a canvas and writes it out as a PNG. RenderTexture keeps
 * its canvas between calls, so successive renders add up until clear; the two free functions each
 * use a canvas of their own, one drawing at once and the other waiting for the next frame.
 */
#include "engine/scene/render_texture.h"

#include <cmath>

#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/render_context.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, float scale) {
  return createAutoreleased<RenderTexture>(width, height, scale);
}

bool RenderTexture::init(int width, int height, float scale) {
  // Written as a negated comparison so that a NaN scale is refused too.
  if (width <= 0 || height <= 0 || !(scale > 0)) return false;
  canvas_ = std::make_unique<Canvas>(width, height, scale);
  setContentSize(Size(static_cast<float>(canvas_->width()) / scale,
                      static_cast<float>(canvas_->height()) / scale));
  return true;
}

void RenderTexture::clear(const Color3& color) {
  float scale = canvas_->scale();
  // The canvas object is replaced, so a reference obtained earlier from getCanvas must not be used
  // afterwards.
  canvas_ = std::make_unique<Canvas>(canvas_->width(), canvas_->height(), scale, color);
}

void RenderTexture::render(Node& node) {
  RenderContext context(canvas_.get());
  Node* parent = node.getParent();
  // The visit starts at this node, so the parent's world transform has to be supplied for it to
  // land where the scene shows it.
  node.visit(context, parent ? parent->getNodeToWorldTransform() : AffineTransform::identity());
}

std::string capturePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  // The two parts are joined as they stand; no separator is added.
  return FileUtils::getInstance().writablePath() + path;
}

bool RenderTexture::saveToFile(const std::string& path) const {
  if (path.empty()) return false;
  std::string png = canvas_->toPng();
  return !png.empty() && FileUtils::writeFileAtomically(capturePath(path), png);
}

bool saveRunningScene(const std::string& path) {
  Director& director = Director::getInstance();
  if (path.empty() || !director.getRunningScene()) return false;
  const Size& size = director.getVisibleSize();
  // Rounded up so that a fractional edge keeps its pixel: 568.5 becomes 569.
  Canvas canvas(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)));
  director.visitRunningScene(&canvas);
  std::string png = canvas.toPng();
  return !png.empty() && FileUtils::writeFileAtomically(capturePath(path), png);
}

void captureScreen(std::function<void(bool succeeded, const std::string& path)> done,
                   const std::string& filename) {
  Director& director = Director::getInstance();
  const Size& size = director.getVisibleSize();
  auto canvas = std::make_shared<Canvas>(static_cast<int>(std::ceil(size.width)),
                                         static_cast<int>(std::ceil(size.height)));
  // The director gets a bare pointer; the shared pointer captured by the callback keeps the canvas
  // alive until the frame is drawn. An empty filename is reported as a failure only then.
  director.captureNextFrame(canvas.get(), [canvas, done = std::move(done), filename] {
    std::string path = capturePath(filename);
    std::string png = canvas->toPng();
    bool saved = !filename.empty() && !png.empty() && FileUtils::writeFileAtomically(path, png);
    if (done) done(saved, path);
  });
}

}  // namespace engine
