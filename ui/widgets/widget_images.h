#pragma once

// The pictures of the small widgets (files or frames of loaded sheets; the assets live outside
// the program).
namespace entry::ImageName {

inline constexpr const char* IMG_TOASTBG = "toast_bg.png";
inline constexpr const char* IMG_NAPTIEN_BG_NC = "naptien_bg_nc.png";
inline constexpr const char* IMG_NOTIFY = "notify.png";

}  // namespace entry::ImageName
