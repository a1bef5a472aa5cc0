#pragma once

#include "screens/game/screen_images.h"

// The pictures of the tabbed list screens (files or frames of a loaded sprite sheet).
namespace entry::ImageName {

inline constexpr const char* IMG_IND_OUT = "ind_out.png";

}  // namespace entry::ImageName
