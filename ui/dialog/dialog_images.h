#pragma once

// The pictures of the dialogs, the option menu and the waiting spinner (files or frames of a
// loaded sprite sheet; the assets live outside the program).
namespace entry::ImageName {

inline constexpr const char* IMG_BT1 = "bt1.png";
inline constexpr const char* IMG_BT3 = "bt3.png";
inline constexpr const char* IMG_THONGBAO_BG_CONTENT = "thongbao_bg_content.png";
inline constexpr const char* IMG_TICK = "tick.png";
inline constexpr const char* IMG_TICK_OK = "tick_ok.png";
inline constexpr const char* IMG_DROPDOWN = "dropdown.png";
inline constexpr const char* IMG_QUICK_ACTION_ARROW_DOWN = "quick_action_arrow_down.png";
inline constexpr const char* IMG_MENU_BG_2 = "menu_bg_2.png";
inline constexpr const char* IMG_LINE = "line.png";
inline constexpr const char* IMG_SPLASH_LOADDING_SMALL = "splash_loadding_small.png";
inline constexpr const char* IMG_SPLASH_LOADDING = "splash_loadding.png";

}  // namespace entry::ImageName
