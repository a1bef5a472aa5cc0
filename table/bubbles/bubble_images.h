#pragma once

// Pictures of the table's speech bubbles (files or frames of the table sheets).
namespace entry::ImageName {

inline constexpr const char* IMG_HINT_BG = "hint_bg.png";
inline constexpr const char* IMG_BG_CHAT = "bg_chat.png";
inline constexpr const char* IMG_CHAT_ANCHOR = "chat_anchor.png";

}  // namespace entry::ImageName
