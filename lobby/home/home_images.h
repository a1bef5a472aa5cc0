/*
 * Names the home screen's picture frames as compile-time strings; the help dialog takes its icons
 * and button background from here. The namespace is the one the game icons use, so a source
 * including both headers reaches them through one alias, and a constant's name may be defined in
 * only one of them.
 */
#pragma once

#include "core/entry/image_name.h"

// The home screen's pictures, frames of "homes.plist" and "icons.plist".
namespace entry::ImageName {

inline constexpr const char* IMG_HOME_BG_ICONGAME = "home_bg_icongame.png";
inline constexpr const char* IMG_HOME_BG_NC = "home_bg_nc.png";
inline constexpr const char* IMG_HOME_ICONMENU = "home_iconmenu.png";
inline constexpr const char* IMG_HOME_ICON_LOALANG = "home_icon_loalang.png";
inline constexpr const char* IMG_HOME_ICON_THONGBAO = "home_icon_thongbao.png";
inline constexpr const char* IMG_HOME_ICON_TROCHUYEN = "home_icon_trochuyen.png";
inline constexpr const char* IMG_HOME_ICON_XEPHANG = "home_icon_xephang.png";
// Has no underscore after ICON, unlike the two numbered names further down, which are different
// frames.
inline constexpr const char* IMG_HOME_ICONTROGIUP = "home_icontrogiup.png";
inline constexpr const char* IMG_12YEAR = "12year.png";
inline constexpr const char* IMG_HOME_HEADER2_3 = "home_header2_3.png";
inline constexpr const char* IMG_HOME_HEADER1 = "home_header1.png";
inline constexpr const char* IMG_HOME_DAUTRUONG = "home_dautruong.png";
inline constexpr const char* IMG_HOME_DAUTRUONG_SUKIEN = "home_dautruong_sukien.png";
inline constexpr const char* IMG_HOME_BT_NAP = "home_bt_nap.png";
inline constexpr const char* IMG_HOME_ICON_SUKIEN = "home_icon_sukien.png";
inline constexpr const char* IMG_HOME_TEXT_SK = "home_text_sk.png";
inline constexpr const char* IMG_LIGHT4 = "light4.png";
// In the help dialog, 1 is the FAQ icon and 2 the hotline icon.
inline constexpr const char* IMG_HOME_ICON_TROGIUP1 = "home_icon_trogiup1.png";
inline constexpr const char* IMG_HOME_ICON_TROGIUP2 = "home_icon_trogiup2.png";
// Drawn as a nine-slice behind both help choices, stretched to the button's size.
inline constexpr const char* IMG_NAPTIEN_BG1 = "naptien_bg1.png";

}  // namespace entry::ImageName
