#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/canvas.h"
#include "engine/scene/node.h"

namespace engine {

// An image that nodes are drawn into (pictures from their images' pixels, text in a real font),
// then saved as a PNG.
// One pixel per world unit times `scale`.
class RenderTexture : public Node {
 public:
  static RenderTexture* create(int width, int height, float scale = 1);
  using Node::init;
  bool init(int width, int height, float scale);

  void clear(const Color3& color);
  // Draws the node and its subtree, placed as it is in the world.
  void render(Node& node);
  Canvas& getCanvas() { return *canvas_; }
  // PNG, written through a temporary file; a relative path is put in the writable folder.
  bool saveToFile(const std::string& path) const;

  const char* kindName() const override { return "RenderTexture"; }

 private:
  std::unique_ptr<Canvas> canvas_;
};

// Captures the running scene as it is drawn in the next frame and saves it (see
// RenderTexture::saveToFile) at the design size; then calls `done` with success and the full
// path. The image is the visible area of the scene.
void captureScreen(std::function<void(bool succeeded, const std::string& path)> done,
                   const std::string& filename);

// Draws the running scene as it stands (as the last frame showed it) at the design size and saves
// it as saveToFile does; false when there is no scene or the file cannot be written.
bool saveRunningScene(const std::string& path);

// The full path saveToFile uses for `path`.
std::string capturePath(const std::string& path);

}  // namespace engine
