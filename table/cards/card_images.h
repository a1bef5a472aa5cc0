#pragma once

// Frames of the card sheet "cards.plist" that the card engine names itself.
namespace entry::ImageName {

inline constexpr const char* IMG_BC = "bc.png";
inline constexpr const char* IMG_PK_BC = "pk_bc.png";
inline constexpr const char* IMG_EAT = "eat.png";

}  // namespace entry::ImageName
