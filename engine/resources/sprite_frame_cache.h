#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/resources/sprite_frame.h"

namespace engine {

// Sprite frames by name, most of them from sprite-sheet property lists. Main thread only.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();

  // Adds (or replaces) one frame.
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  size_t frameCount() const { return frames_.size(); }
  void removeAll();

 private:
  std::map<std::string, Ref<SpriteFrame>> frames_;
};

}  // namespace engine
