#pragma once

// The pictures of the TOP rankings and news rows (files or frames of a loaded sprite sheet).
namespace entry::ImageName {

inline constexpr const char* IMG_TOP_AVATA123 = "top_avata123.png";
inline constexpr const char* IMG_ONLINE_STATE = "online_state.png";
inline constexpr const char* IMG_OFFLINE_STATE = "offline_state.png";
inline constexpr const char* IMG_THUTU_ICON_PLAY = "thutu_icon_play.png";
inline constexpr const char* IMG_VANG_1 = "vang_1.png";
inline constexpr const char* IMG_VANG_2 = "vang_2.png";
inline constexpr const char* IMG_CHAMVANG_TINTUC = "chamvang_tintuc.png";
inline constexpr const char* IMG_CANCEL = "cancel.png";
inline constexpr const char* IMG_NEWS_HEADER = "news_header.png";
inline constexpr const char* IMG_NAPTIEN_BG_ALL = "naptien_bg_all.png";

}  // namespace entry::ImageName
