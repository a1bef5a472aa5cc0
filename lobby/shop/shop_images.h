/*
 * Names the image files that shop cards use for their backgrounds, buttons and strike-through
 * line.
 */
#pragma once

#include "core/entry/image_name.h"

// The shop cards' pictures.
namespace entry::ImageName {

// The background of an item that isn't purchasable, and of a card before its first data;
// IMG_PR_BG2 marks a purchasable one.
inline constexpr const char* IMG_PR_BG1 = "pr_bg1.png";
inline constexpr const char* IMG_PR_BG2 = "pr_bg2.png";
inline constexpr const char* IMG_SUKIEN_BG_KHUNG_LIVE_LINE = "sukien_bg_khung_live_line.png";
inline constexpr const char* IMG_THONGBAO_BT1 = "thongbao_bt1.png";
inline constexpr const char* IMG_THONGBAO_BT1_PT = "thongbao_bt1_pt.png";
inline constexpr const char* IMG_THONGBAO_BT2 = "thongbao_bt2.png";
inline constexpr const char* IMG_THONGBAO_BT2_PT = "thongbao_bt2_pt.png";

}  // namespace entry::ImageName
