#pragma once

#include <string>

// Picture names: each is a file or a frame of a loaded sprite sheet (the assets live outside the
// program). A namespace rather than a type, so each part of the program can add the names it uses.
namespace entry::ImageName {

inline constexpr const char* IMG_V1 = "v1.png";
inline constexpr const char* IMG_V2 = "v2.png";
inline constexpr const char* IMG_V3 = "v3.png";
inline constexpr const char* IMG_V4 = "v4.png";
inline constexpr const char* IMG_V5 = "v5.png";
inline constexpr const char* IMG_V6 = "v6.png";
inline constexpr const char* IMG_V7 = "v7.png";
inline constexpr const char* IMG_GAME_BG_AVATA_TIME_TRANG = "game_bg_avata_time_trang.png";

}  // namespace entry::ImageName

namespace entry {

inline constexpr int kVipLevels = 7;

// The badge of a VIP level 1 to kVipLevels; "" for any other level.
std::string vipIconName(int level);

}  // namespace entry
