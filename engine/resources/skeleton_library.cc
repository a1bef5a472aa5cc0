/*
 * Keeps skeleton descriptions from plist files in one shared library, looked up by skeleton name.
 * Two tables work together: one maps names to skeletons, the other maps each loaded file to the
 * names it added. Loading fills both and removing a file uses the second to undo the first, so
 * they must change together.
 */
#include "engine/resources/skeleton_library.h"

#include <cmath>

#include "engine/platform/file_utils.h"
#include "engine/resources/plist.h"

namespace engine {
namespace {

std::string keyFor(const std::string& file) {
  std::string path = FileUtils::getInstance().fullPathForFilename(file);
  // A file that is not found keeps its given name as the key, so load, query and remove still
  // agree on it.
  return path.empty() ? file : path;
}

float nonNegative(const PlistValue& value) {
  double number = value.asNumber(0);
  // Missing, negative and non-finite values all become 0.
  return std::isfinite(number) && number > 0 ? static_cast<float>(number) : 0;
}

}  // namespace

SkeletonLibrary& SkeletonLibrary::getInstance() {
  static auto* library = new SkeletonLibrary();
  return *library;
}

bool SkeletonLibrary::loadFile(const std::string& file) {
  std::string key = keyFor(file);
  // A loaded file is not read again; changes on disk show only after removeFile or clear.
  if (files_.count(key)) return true;
  std::optional<PlistValue> root = loadPlistFile(file);
  if (!root || !(*root)["skeletons"].isDict() || (*root)["skeletons"].size() == 0) return false;
  // The entry is made even if every name below is already taken, so the file still counts as
  // loaded.
  std::vector<std::string>& added = files_[key];
  for (const auto& [name, description] : (*root)["skeletons"].dict()) {
    // The first file to define a name keeps it. The later file does not list it, so removing that
    // file leaves the skeleton in place.
    if (skeletons_.count(name)) continue;
    Skeleton skeleton;
    skeleton.size = Size(nonNegative(description["width"]), nonNegative(description["height"]));
    for (const auto& [movement, fields] : description["movements"].dict()) {
      skeleton.movements[movement] =
          Movement{nonNegative(fields["duration"]), fields["loop"].asBool()};
    }
    skeletons_[name] = std::move(skeleton);
    added.push_back(name);
  }
  return true;
}

bool SkeletonLibrary::isFileLoaded(const std::string& file) const {
  return files_.count(keyFor(file)) != 0;
}

const SkeletonLibrary::Skeleton* SkeletonLibrary::find(const std::string& name) const {
  auto it = skeletons_.find(name);
  // The pointer leads into the library and dangles once removeFile or clear erases the skeleton.
  return it == skeletons_.end() ? nullptr : &it->second;
}

void SkeletonLibrary::removeFile(const std::string& file) {
  auto it = files_.find(keyFor(file));
  if (it == files_.end()) return;
  for (const std::string& name : it->second) skeletons_.erase(name);
  // Must come after the loop, which walks the name list stored in this entry.
  files_.erase(it);
}

void SkeletonLibrary::clear() {
  skeletons_.clear();
  files_.clear();
}

}  // namespace engine
