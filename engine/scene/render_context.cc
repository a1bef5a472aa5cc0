/*
 * Narrows the active clip with each push, so nested clips only shrink; pops leave the log intact,
 * and popping an empty stack does nothing.
 */
#include "engine/scene/render_context.h"

namespace engine {

void RenderContext::pushScissor(const Rect& worldRect) {
  Rect active = scissors_.empty() ? worldRect : scissors_.back().intersection(worldRect);
  scissors_.push_back(active);
  scissorLog_.push_back(active);
}

void RenderContext::popScissor() {
  if (!scissors_.empty()) scissors_.pop_back();
}

std::optional<Rect> RenderContext::currentScissor() const {
  if (scissors_.empty()) return std::nullopt;
  return scissors_.back();
}

}  // namespace engine
