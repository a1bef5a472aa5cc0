#pragma once

// The ring that pulses out from a speaking seat (an image file).
namespace entry::ImageName {

inline constexpr const char* IMG_BG_AVATA2 = "bg_avata2.png";

}  // namespace entry::ImageName
