#pragma once

// The pictures of the tab bars (frames of loaded sheets or files; the assets live outside the
// program).
namespace entry::ImageName {

inline constexpr const char* IMG_LISTPHONG_HEADER1 = "listphong_header1.png";
inline constexpr const char* IMG_LISTPHONG_HEADER2 = "listphong_header2.png";
inline constexpr const char* IMG_TOP_TAP2 = "top_tap2.png";
inline constexpr const char* IMG_IND_IN = "ind_in.png";
inline constexpr const char* IMG_LIGHT = "light.png";
inline constexpr const char* IMG_TAP_BUTTON1 = "tap_button1.png";
inline constexpr const char* IMG_TAP_BUTTON3 = "tap_button3.png";

}  // namespace entry::ImageName
