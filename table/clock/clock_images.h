/*
 * Gives file names as constants in the ImageName namespace, so code that uses that namespace can
 * pass them straight to the sprite builders.
 */
#pragma once

// Pictures of the turn clock and the bottom bar.
namespace entry::ImageName {

inline constexpr const char* IMG_FR_PRG = "fr_prg.png";
inline constexpr const char* IMG_BG_PRG = "bg_prg.png";
inline constexpr const char* IMG_BG_CONTENT2 = "bg_content2.png";
inline constexpr const char* IMG_TIME_LIGHT = "time_light.png";
// The unticked picture; BottomMenu::setChecked swaps it for IMG_TICK2_OK and back.
inline constexpr const char* IMG_TICK2 = "tick2.png";
inline constexpr const char* IMG_TICK2_OK = "tick2_ok.png";
inline constexpr const char* IMG_GAME_BG_BAN_DIEM_NGAN = "game_bg_ban_diem_ngan.png";
inline constexpr const char* IMG_GAME_BG_BAN_LIGHT_NGAN = "game_bg_ban_light_ngan.png";
// Used for card type 1; the next one serves the other types.
inline constexpr const char* IMG_GAME_BG_BAN_GAME_TO = "game_bg_ban_game_to.png";
inline constexpr const char* IMG_GAME_BG_BAN_4NGUOI = "game_bg_ban_4nguoi.png";
inline constexpr const char* IMG_GAME_BT_CHAT = "game_bt_chat.png";

}  // namespace entry::ImageName
