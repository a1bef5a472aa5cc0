#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/resources/sprite_frame.h"

namespace engine {

// Sprite frames by name, most of them from sprite-sheet property lists. Main thread only.
//
// A sheet is a property list with a "frames" dictionary (frame name to a description) and an
// optional "metadata" dictionary ("format" 0 to 3, "textureFileName" relative to the sheet's
// folder; without it the sheet's name with ".png"). Descriptions, by format:
//   0:    x, y, width, height, offsetX, offsetY, originalWidth, originalHeight (numbers)
//   1, 2: "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "sourceSize" "{w,h}", "rotated" (2 only)
//   3:    "textureRect", "spriteOffset", "spriteSourceSize", "textureRotated", "aliases"
// Frames whose description does not parse are skipped; names cached already keep their frame.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();

  // Loads the frames of a sheet, once: a loaded sheet is not read again. False when the file is
  // missing, broken or has no "frames" dictionary.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool isPlistLoaded(const std::string& plist) const;
  // Removes the frames the sheet added; nothing when it is not loaded.
  void removeSpriteFramesFromFile(const std::string& plist);
  size_t loadedPlistCount() const { return sheets_.size(); }
  // Sheets read and removed since start (or the last resetCounts).
  int plistLoads() const { return loads_; }
  int plistUnloads() const { return unloads_; }
  void resetCounts() { loads_ = unloads_ = 0; }

  // Adds (or replaces) one frame.
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  size_t frameCount() const { return frames_.size(); }
  // Every frame and every sheet (not counted as unloads).
  void removeAll();

 private:
  std::string sheetKey(const std::string& plist) const;

  std::map<std::string, Ref<SpriteFrame>> frames_;
  std::map<std::string, std::vector<std::string>> sheets_;  // sheet key to the names it added
  int loads_ = 0;
  int unloads_ = 0;
};

}  // namespace engine
