#pragma once

// Pictures of the seats, their marks and the win effect (files or frames of the table sheets).
// The avatar frame and the default picture are named here as well as on the home screen: the
// table never includes the lobby.
namespace entry::ImageName {

inline constexpr const char* IMG_READY = "ready.png";
inline constexpr const char* IMG_GAME_BG_AVATA_NOMAL_BONGDOI = "game_bg_avata_nomal_bongdoi.png";
inline constexpr const char* IMG_GAME_BG_AVATA_NOMAL = "game_bg_avata_nomal.png";
inline constexpr const char* IMG_GAME_BG_AVATA_ME = "game_bg_avata_me.png";
inline constexpr const char* IMG_GAME_BG_AVATA_ME_NAME_NGANNHAT =
    "game_bg_avata_me_name_ngannhat.png";
inline constexpr const char* IMG_GAME_BG_ADD_SIT = "game_bg_add_sit.png";
inline constexpr const char* IMG_GAME_ICON_SIT = "game_icon_sit.png";
inline constexpr const char* IMG_GAME_ICON_ADD = "game_icon_add.png";
inline constexpr const char* IMG_HOME_BG_AVATA_COLOR = "home_bg_avata_color.png";
inline constexpr const char* IMG_DAUTRUONG_AVATA1 = "dautruong_avata1.png";
inline constexpr const char* IMG_DAUTRUONG_AVATA2 = "dautruong_avata2.png";
inline constexpr const char* IMG_NOTIFY_XAM = "notify_xam.png";
inline constexpr const char* IMG_NOTIFY_1 = "notify_1.png";
inline constexpr const char* IMG_NOTIFY_DONE = "notify_done.png";
inline constexpr const char* IMG_GAME_XOCDIA_THAYBOI = "game_xocdia_thayboi.png";
inline constexpr const char* IMG_GAME_XOCDIA_BG_NHACAI = "game_xocdia_bg_nhacai.png";
inline constexpr const char* IMG_GAME_XOCDIA_BG_NHACAI_TEXT = "game_xocdia_bg_nhacai_text.png";
inline constexpr const char* IMG_GAME_BG_THANG_THUA_STAR = "game_bg_thang_thua_star.png";
inline constexpr const char* IMG_GAME_BG_THANG_THUA_GOLD = "game_bg_thang_thua_gold.png";

}  // namespace entry::ImageName
