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
// A player's avatar frame and the default picture, on the home screen and at the table.
inline constexpr const char* IMG_GAME_BG_AVATA_NOMAL_BONGDOI = "game_bg_avata_nomal_bongdoi.png";
inline constexpr const char* IMG_HOME_BG_AVATA_COLOR = "home_bg_avata_color.png";
// The gold coin beside an amount.
inline constexpr const char* IMG_GOLD = "gold.png";
// The small rank stars, 1 (lowest) to 5.
inline constexpr const char* IMG_SMALL_STAR_1 = "small_star_1.png";
inline constexpr const char* IMG_SMALL_STAR_2 = "small_star_2.png";
inline constexpr const char* IMG_SMALL_STAR_3 = "small_star_3.png";
inline constexpr const char* IMG_SMALL_STAR_4 = "small_star_4.png";
inline constexpr const char* IMG_SMALL_STAR_5 = "small_star_5.png";
// The plates of a hand's result: win, draw, loss.
inline constexpr const char* IMG_GAME_BG_THANG = "game_bg_thang.png";
inline constexpr const char* IMG_GAME_BG_HOA = "game_bg_hoa.png";
inline constexpr const char* IMG_GAME_BG_THUA = "game_bg_thua.png";

}  // namespace entry::ImageName

namespace entry {

inline constexpr int kVipLevels = 7;

// The badge of a VIP level 1 to kVipLevels; "" for any other level.
std::string vipIconName(int level);

}  // namespace entry
