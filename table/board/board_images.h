/*
 * Gives the table code compile-time names for its pictures, so a misspelled constant fails to
 * build instead of failing when the picture is looked up. Being inline, the constants can be
 * included from many sources without duplicate definitions.
 */
#pragma once

#include "core/entry/image_name.h"
#include "screens/game/screen_images.h"

// Pictures of the table screen itself (files or frames of "tables.plist").
namespace entry::ImageName {

inline constexpr const char* IMG_GAME_BT_SETTING = "game_bt_setting.png";
// onPingChanged picks between this pair: the first for a fine connection, the second, blinking,
// for a poor one.
inline constexpr const char* IMG_GAME_BAOSONG1 = "game_baosong1.png";
inline constexpr const char* IMG_GAME_BAOSONG2 = "game_baosong2.png";
inline constexpr const char* IMG_GAME_BT_NAP = "game_bt_nap.png";
inline constexpr const char* IMG_BOSS = "boss.png";
inline constexpr const char* IMG_CHIP = "chip.png";
inline constexpr const char* IMG_TOKEN_DEALER = "token_dealer.png";
inline constexpr const char* IMG_DAUTRUONG_BANCHOI_LINE = "dautruong_banchoi_line.png";
inline constexpr const char* IMG_DAUTRUONG_BG = "dautruong_bg.png";
inline constexpr const char* IMG_TABLE2 = "table2.png";
inline constexpr const char* IMG_DAUTRUONG_BANCHOI = "dautruong_banchoi.png";
inline constexpr const char* IMG_TABLE = "table.png";
inline constexpr const char* IMG_HIDE = "hide.png";
inline constexpr const char* IMG_GAME_LOGOBANCHOI_1_XOCDIA = "game_logobanchoi_1_xocdia.png";
inline constexpr const char* IMG_GAME_LOGOBANCHOI_0_XOCDIA = "game_logobanchoi_0_xocdia.png";
inline constexpr const char* IMG_GAME_LOGOBANCHOI_1 = "game_logobanchoi_1.png";
inline constexpr const char* IMG_GAME_LOGOBANCHOI_0 = "game_logobanchoi_0.png";
// Stretched as a nine-slice behind the text of the Xoc Dia dealer's speech bubble.
inline constexpr const char* IMG_STT_BG = "stt_bg.png";

}  // namespace entry::ImageName
