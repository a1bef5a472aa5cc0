/*
 * Picks a badge picture by VIP level from a table.
 */
#include "core/entry/image_name.h"

namespace entry {

std::string vipIconName(int level) {
  using namespace ImageName;
  static constexpr const char* kIcons[kVipLevels] = {IMG_V1, IMG_V2, IMG_V3, IMG_V4,
                                                     IMG_V5, IMG_V6, IMG_V7};
  // Levels count from 1, the table from 0: level 3 reads kIcons[2].
  if (level < 1 || level > kVipLevels) return "";
  return kIcons[level - 1];
}

}  // namespace entry
