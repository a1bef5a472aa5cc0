/*
 * Names the icon frames that the game table stores, one for each of its rows. The constants are
 * constexpr so that the table can be built at compile time, and inline so that several sources can
 * include them. The text is the key for the sprite-frame cache lookup, so it has to match the
 * sheet's frame name exactly; a misspelt one compiles and just finds no frame.
 */
#pragma once

// The game icons, frames of "icons.plist" and "homes.plist" (the sheets live outside the program).
namespace entry::ImageName {

inline constexpr const char* IMG_GAME_TLMN = "game_tlmn.png";
inline constexpr const char* IMG_GAME_PHOM = "game_phom.png";
inline constexpr const char* IMG_GAME_XAM = "game_xam.png";
inline constexpr const char* IMG_GAME_MAUBINH = "game_maubinh.png";
inline constexpr const char* IMG_GAME_XITO = "game_xito.png";
inline constexpr const char* IMG_GAME_XIDACH = "game_xidach.png";
inline constexpr const char* IMG_GAME_BAICAO = "game_baicao.png";
inline constexpr const char* IMG_GAME_TLDL = "game_tldl.png";
inline constexpr const char* IMG_GAME_LIENG = "game_lieng.png";
inline constexpr const char* IMG_GAME_POKER = "game_poker.png";
inline constexpr const char* IMG_GAME_BACAY = "game_bacay.png";
inline constexpr const char* IMG_GAME_XOCDIA = "game_xocdia.png";
inline constexpr const char* IMG_GAME_SPIN = "game_spin.png";
inline constexpr const char* IMG_GAME_LOC = "game_loc.png";
inline constexpr const char* IMG_GAME_DIENDAN = "game_diendan.png";
inline constexpr const char* IMG_GAME_BONGDA = "game_bongda.png";
inline constexpr const char* IMG_GAME_SUKIEN = "game_sukien.png";
inline constexpr const char* IMG_GAME_XOSO = "game_xoso.png";

}  // namespace entry::ImageName
