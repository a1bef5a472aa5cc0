#pragma once

// The pictures of the framed dialogs (frames of "popup.plist" or files; the assets live outside
// the program).
namespace entry::ImageName {

inline constexpr const char* IMG_GLOBALBG = "globalbg.png";
inline constexpr const char* IMG_THONGBAO_BG_POPUP = "thongbao_bg_popup.png";
inline constexpr const char* IMG_THONG_BAO_DONG = "thong_bao_dong.png";
inline constexpr const char* IMG_THONGBAO_BG_LIGHT = "thongbao_bg_light.png";
inline constexpr const char* IMG_THONGBAO_LIGHT = "thongbao_light.png";

}  // namespace entry::ImageName
