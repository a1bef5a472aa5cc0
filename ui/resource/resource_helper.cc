/*
 * Keeps one program-wide use count per sprite sheet, while each helper lists its own names and so
 * adds at most one use per sheet. Freeing only lowers the count and sets a flag; the sweep in
 * freePlistIfNeed does the unloading.
 */
#include "ui/resource/resource_helper.h"

#include <algorithm>

#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"

namespace {

struct SharedUse {
  std::map<std::string, int> counts;
  bool released = false;
};

SharedUse& shared() {
  // Built on the first call, so the counts exist whatever the order of static initialisation.
  static SharedUse use;
  return use;
}

}  // namespace

ResourceHelper::~ResourceHelper() {
  freePlist("");
}

bool ResourceHelper::usesPlist(const std::string& plist) const {
  return std::find(plists_.begin(), plists_.end(), plist) != plists_.end();
}

void ResourceHelper::loadPlist(const std::string& plist) {
  if (plist.empty() || usesPlist(plist)) return;
  plists_.push_back(plist);
  int& count = shared().counts[plist];
  // A new name starts at 0. A name that dropped to 0 but was not swept yet also goes on to the
  // load below.
  if (count > 0) {
    ++count;
    return;
  }
  count = 1;
  // A sheet that failed to load still counts, so loads and frees stay balanced.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
}

void ResourceHelper::dropUse(const std::string& plist) {
  auto& counts = shared().counts;
  auto it = counts.find(plist);
  if (it != counts.end() && it->second > 0) --it->second;
  shared().released = true;
}

void ResourceHelper::freePlist(const std::string& plist) {
  if (plist.empty()) {
    std::vector<std::string> dropped;
    dropped.swap(plists_);
    for (const std::string& name : dropped) dropUse(name);
  } else {
    auto it = std::find(plists_.rbegin(), plists_.rend(), plist);
    if (it != plists_.rend()) {
      // A reverse iterator's base() lies one past its element, so stepping once more gives the
      // forward iterator of the match itself.
      plists_.erase(std::next(it).base());
      dropUse(plist);
    }
  }
  freePlistIfNeed(false);
}

void ResourceHelper::freePlistIfNeed(bool force) {
  SharedUse& use = shared();
  if (!use.released) return;
  // Entries at 0 count here too: 10 sheets are left alone, 11 start a sweep.
  if (!force && use.counts.size() <= kSweepThreshold) return;
  auto& cache = engine::SpriteFrameCache::getInstance();
  for (auto it = use.counts.begin(); it != use.counts.end();) {
    if (it->second > 0) {
      ++it;
      continue;
    }
    cache.removeSpriteFramesFromFile(it->first);
    // erase returns the next entry, which keeps the walk valid.
    it = use.counts.erase(it);
  }
  use.released = false;
  engine::TextureCache::getInstance().removeUnusedTextures();
}

int ResourceHelper::useCount(const std::string& plist) {
  auto it = shared().counts.find(plist);
  return it == shared().counts.end() ? 0 : it->second;
}

size_t ResourceHelper::countedPlists() {
  return shared().counts.size();
}

bool ResourceHelper::released() {
  return shared().released;
}
