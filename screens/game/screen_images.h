#pragma once

// The pictures of the screen base (files; the assets live outside the program).
namespace entry::ImageName {

inline constexpr const char* IMG_BG = "bg.png";
inline constexpr const char* IMG_BACK = "back.png";
inline constexpr const char* IMG_PKSCR = "pkscr.jpg";

}  // namespace entry::ImageName
