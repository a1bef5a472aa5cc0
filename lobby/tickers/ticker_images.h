#pragma once

// The pictures of the message bar and the image banner (files or frames of the home sheets).
namespace entry::ImageName {

inline constexpr const char* IMG_ADS_VIEW = "ads_view.png";
// The banner's built-in picture: _1 for the Vexmora build, _0 for the other one.
inline constexpr const char* IMG_HOME_HEADER2_3_0 = "home_header2_3_0.png";
inline constexpr const char* IMG_HOME_HEADER2_3_1 = "home_header2_3_1.png";

}  // namespace entry::ImageName
