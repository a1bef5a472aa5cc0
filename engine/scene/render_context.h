#pragma once

#include <optional>
#include <vector>

#include "engine/math/geometry.h"

namespace engine {

class Canvas;

// What a visit carries down the tree: the scissor stack of clipping nodes (in world units) and,
// when the frame is being captured, the canvas that nodes draw into. An ordinary frame has no
// canvas, so drawing costs nothing.
class RenderContext {
 public:
  explicit RenderContext(Canvas* canvas = nullptr) : canvas_(canvas) {}

  Canvas* canvas() const { return canvas_; }

  // Intersects `worldRect` with the active scissor, makes the result active and records it.
  void pushScissor(const Rect& worldRect);
  // Restores the scissor that was active before the matching push.
  void popScissor();
  std::optional<Rect> currentScissor() const;
  // Every rectangle made active by pushScissor, in order.
  const std::vector<Rect>& scissorLog() const { return scissorLog_; }

  // Nodes whose visit ran (visible ones); for tests and the frame benchmark.
  void countVisit() { ++visited_; }
  int visitedNodes() const { return visited_; }

 private:
  Canvas* canvas_;
  std::vector<Rect> scissors_;
  std::vector<Rect> scissorLog_;
  int visited_ = 0;
};

}  // namespace engine
