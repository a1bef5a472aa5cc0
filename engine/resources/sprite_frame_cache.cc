/*
 * Reads sprite sheets into a map of named frames and remembers which names each sheet added, so
 * that a sheet can be taken out again as a unit. Loading parses the property list, reads each
 * description by the sheet's format, asks the texture cache for the image and leaves names already
 * taken alone. Removal drops a listed name only while its frame still carries that sheet's key.
 */
#include "engine/resources/sprite_frame_cache.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/platform/file_utils.h"
#include "engine/resources/plist.h"
#include "engine/resources/texture_cache.h"

namespace engine {
namespace {

// The numbers of a text like "{{1,2},{3,4}}", in order; at most `count`.
std::vector<float> numbersIn(const std::string& text, size_t count) {
  std::vector<float> numbers;
  const char* p = text.c_str();
  while (*p && numbers.size() < count) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      double value = std::strtod(p, &end);
      // A lone sign or dot is no number, so strtod stops where it began; stepping over it keeps
      // the loop moving.
      if (end == p) {
        ++p;
        continue;
      }
      // Text such as 1e999 overflows to infinity and is stored as 0, which keeps the later numbers
      // in their places.
      numbers.push_back(std::isfinite(value) ? static_cast<float>(value) : 0);
      p = end;
    } else {
      ++p;
    }
  }
  return numbers;
}

struct FrameFields {
  Rect rect;
  Vec2 offset;
  Size original;
  bool rotated = false;
};

// Gives nothing when the rectangle is incomplete or has a negative side. Offset and original size
// are optional: an original size left at zero makes SpriteFrame::init fall back to the rectangle's
// size.
std::optional<FrameFields> readFrame(const PlistValue& d, int format) {
  FrameFields f;
  if (format == 0) {
    for (const char* key : {"x", "y", "width", "height"}) {
      if (d[key].isNone()) return std::nullopt;
    }
    f.rect =
        Rect(static_cast<float>(d["x"].asNumber()), static_cast<float>(d["y"].asNumber()),
             static_cast<float>(d["width"].asNumber()), static_cast<float>(d["height"].asNumber()));
    f.offset = Vec2(static_cast<float>(d["offsetX"].asNumber()),
                    static_cast<float>(d["offsetY"].asNumber()));
    f.original = Size(static_cast<float>(std::fabs(d["originalWidth"].asNumber())),
                      static_cast<float>(std::fabs(d["originalHeight"].asNumber())));
  } else {
    bool three = format == 3;
    std::vector<float> rect = numbersIn(d[three ? "textureRect" : "frame"].asString(), 4);
    if (rect.size() < 4) return std::nullopt;
    f.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    std::vector<float> offset = numbersIn(d[three ? "spriteOffset" : "offset"].asString(), 2);
    if (offset.size() == 2) f.offset = Vec2(offset[0], offset[1]);
    std::vector<float> size = numbersIn(d[three ? "spriteSourceSize" : "sourceSize"].asString(), 2);
    if (size.size() == 2) f.original = Size(size[0], size[1]);
    f.rotated = d[three ? "textureRotated" : "rotated"].asBool();
  }
  if (f.rect.size.width < 0 || f.rect.size.height < 0) return std::nullopt;
  return f;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache* cache = new SpriteFrameCache();
  return *cache;
}

// A frame added under a second name keeps the first as its own name, and its sheet is left as it
// was.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame || name.empty()) return;
  if (frame->getName().empty()) frame->setOrigin(name, frame->getSheet());
  frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

// The sheet still counts as loaded, so adding it again does not bring the frame back until the
// sheet itself is removed.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
}

// The full path lets different spellings of one file share an entry; a name that does not resolve
// stands for itself.
std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
  std::string path = FileUtils::getInstance().fullPathForFilename(plist);
  return path.empty() ? plist : path;
}

bool SpriteFrameCache::isPlistLoaded(const std::string& plist) const {
  return sheets_.count(sheetKey(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  std::string key = sheetKey(plist);
  if (sheets_.count(key)) return true;
  std::optional<PlistValue> root = loadPlistFile(plist);
  if (!root || !(*root)["frames"].isDict()) return false;
  const PlistValue& metadata = (*root)["metadata"];
  int format = metadata["format"].asInt(0);
  if (format < 0 || format > 3) return false;

  std::string textureName = metadata["textureFileName"].asString();
  if (textureName.empty()) textureName = metadata["realTextureFileName"].asString();
  std::string folder = folderOf(key);
  // With no texture named, the key "ui/a.plist" splits into "ui/" and "a.plist", giving "a.png";
  // only the last extension is replaced.
  if (textureName.empty()) {
    std::string base = key.substr(folder.size());
    size_t dot = base.rfind('.');
    textureName = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
  }
  // The sheet's own folder is tried first, then the bare name. If both fail the frames are still
  // made, with a null texture.
  Texture* texture = TextureCache::getInstance().addImage(folder + textureName);
  if (!texture) texture = TextureCache::getInstance().addImage(textureName);

  // Creating the entry before the loop marks the sheet as loaded even when no frame in it can be
  // added.
  std::vector<std::string>& added = sheets_[key];
  for (const auto& [name, description] : (*root)["frames"].dict()) {
    if (frames_.count(name)) continue;
    std::optional<FrameFields> fields = readFrame(description, format);
    if (!fields) continue;
    Ref<SpriteFrame> frame = SpriteFrame::create(texture, fields->rect, fields->rotated,
                                                 fields->offset, fields->original);
    frame->setOrigin(name, key);
    frames_[name] = frame;
    added.push_back(name);
    // An alias shares the frame object, so its getName() gives the main name. Aliases go into the
    // sheet's list too, and are removed with it.
    for (const PlistValue& alias : description["aliases"].array()) {
      std::string aliasName = alias.asString();
      if (aliasName.empty() || frames_.count(aliasName)) continue;
      frames_[aliasName] = frame;
      added.push_back(aliasName);
    }
  }
  ++loads_;
  return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = sheets_.find(sheetKey(plist));
  if (it == sheets_.end()) return;
  for (const std::string& name : it->second) {
    auto frame = frames_.find(name);
    // Only the sheet's own frames: a name may have been replaced by hand since.
    if (frame != frames_.end() && frame->second->getSheet() == it->first) frames_.erase(frame);
  }
  sheets_.erase(it);
  ++unloads_;
}

// Both maps must be emptied together: a sheet left on record would make addSpriteFramesWithFile
// return true without restoring its frames.
void SpriteFrameCache::removeAll() {
  frames_.clear();
  sheets_.clear();
}

}  // namespace engine
