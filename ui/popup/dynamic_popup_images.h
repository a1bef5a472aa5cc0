#pragma once

// The frame pieces of the tabbed popup (frames of "popup.plist" or files; the assets live
// outside the program).
namespace entry::ImageName {

// The page background.
inline constexpr const char* IMG_THONGBAO_BG_POPUP_MANH1 = "thongbao_bg_popup_manh1.png";
// The frame's top edge left and right of the focused tab.
inline constexpr const char* IMG_THONGBAO_BG_POPUP_MANH2 = "thongbao_bg_popup_manh2.png";
inline constexpr const char* IMG_THONGBAO_BG_POPUP_MANH3 = "thongbao_bg_popup_manh3.png";
// Raised behind the focused tab.
inline constexpr const char* IMG_THONGBAO_BG_POPUP_MANH4 = "thongbao_bg_popup_manh4.png";

}  // namespace entry::ImageName
