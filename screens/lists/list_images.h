#pragma once

// The pictures of the tabbed list screens (files or frames of a loaded sprite sheet).
namespace entry::ImageName {

inline constexpr const char* IMG_IND_OUT = "ind_out.png";
inline constexpr const char* IMG_BACK = "back.png";

}  // namespace entry::ImageName
