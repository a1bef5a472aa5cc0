#pragma once

#include "core/entry/image_name.h"

// The pictures of the invitation popup (files or frames of a loaded sprite sheet).
namespace entry::ImageName {

inline constexpr const char* IMG_THONGBAO_MOICHOI_ICON = "thongbao_moichoi_icon.png";
inline constexpr const char* IMG_THONGBAO_BG_TIENCUOC = "thongbao_bg_tiencuoc.png";

}  // namespace entry::ImageName
