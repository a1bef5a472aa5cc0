#pragma once

// Pictures of the table's option popups (frames of "popup.plist" and "tables.plist").
namespace entry::ImageName {

inline constexpr const char* IMG_SETTING_BT1 = "setting_bt1.png";
inline constexpr const char* IMG_SETTING_BT2 = "setting_bt2.png";
inline constexpr const char* IMG_SETTING_BT_BG = "setting_bt_bg.png";
inline constexpr const char* IMG_SETTING_BT_BG_DANGXUAT = "setting_bt_bg_dangxuat.png";
inline constexpr const char* IMG_TEXTBOX = "textbox.png";
inline constexpr const char* IMG_ROOM_BG = "room_bg.png";

}  // namespace entry::ImageName
