/*
 * Names the picture frames that the room screen, its pages, room titles and column tabs look up,
 * so each file name is written in one place.
 */
#pragma once

// The room screen's pictures, frames of "listboard.plist" (and "homes.plist" for the
// notification icon).
namespace entry::ImageName {

inline constexpr const char* IMG_LISTPHONG_BG_1 = "listphong_bg_1.png";
inline constexpr const char* IMG_LISTPHONG_CHOINGAY = "listphong_choingay.png";
// Background of both sort buttons; the players button mirrors it for the opposite corner.
inline constexpr const char* IMG_LISTPHONG_BG_BT = "listphong_bg_bt.png";
// Arrow on the money sort button; the next one belongs to the players button. Both are flipped
// vertically to show the sort direction.
inline constexpr const char* IMG_LISTPHONG_MUITEN = "listphong_muiten.png";
inline constexpr const char* IMG_LISTPHONG_MUITEN2 = "listphong_muiten2.png";
inline constexpr const char* IMG_LISTPHONG_BANCHO = "listphong_bancho.png";
inline constexpr const char* IMG_LISTPHONG_BASOBAN = "listphong_basoban.png";
// Stretched as a nine-slice to the length of a room's fill level.
inline constexpr const char* IMG_LISTPHONG_TRANGTHAI = "listphong_trangthai.png";
inline constexpr const char* IMG_LISTPHONG_NGUOICHOI_BG = "listphong_nguoichoi_bg.png";
inline constexpr const char* IMG_LISTPHONG_REF = "listphong_ref.png";
// From here to IMG_LISTPHONG_BANVIP are the column tabs' pictures, which rooms::tabImage picks by
// game and column.
inline constexpr const char* IMG_LISTPHONG_BAN3CAY = "listphong_ban3cay.png";
inline constexpr const char* IMG_LISTPHONG_BAN3CAYC = "listphong_ban3cayc.png";
inline constexpr const char* IMG_LISTPHONG_BAN4 = "listphong_ban4.png";
inline constexpr const char* IMG_LISTPHONG_BAN5 = "listphong_ban5.png";
inline constexpr const char* IMG_LISTPHONG_BAN9 = "listphong_ban9.png";
inline constexpr const char* IMG_LISTPHONG_BANSOLO = "listphong_bansolo.png";
inline constexpr const char* IMG_LISTPHONG_BAN_MIENPHI = "listphong_ban_mienphi.png";
inline constexpr const char* IMG_LISTPHONG_BANVIP = "listphong_banvip.png";
// A seated player's marker: the format with the seat's image number.
inline constexpr const char* kSeatedMarkerFormat = "listphong_nguoicho%d.png";

}  // namespace entry::ImageName
