/*
 * Names sprite frames as inline constexpr pointers in the shared entry::ImageName namespace, so
 * the including files use the same constants and no source file has to define them.
 */
#pragma once

#include "core/entry/image_name.h"

// The notification centre's and the drop-down banner's pictures, frames of "notices.plist".
namespace entry::ImageName {

// The eight notify_ frames starting here are the ones getIcon chooses between.
inline constexpr const char* IMG_NOTIFY_WARNING = "notify_warning.png";
inline constexpr const char* IMG_NOTIFY_FRIEND = "notify_friend.png";
inline constexpr const char* IMG_NOTIFY_GIFT = "notify_gift.png";
inline constexpr const char* IMG_NOTIFY_MONEY = "notify_money.png";
inline constexpr const char* IMG_NOTIFY_LEVEL = "notify_level.png";
inline constexpr const char* IMG_NOTIFY_EVENT = "notify_event.png";
inline constexpr const char* IMG_NOTIFY_ADS = "notify_ads.png";
inline constexpr const char* IMG_NOTIFY_MAIL = "notify_mail.png";
inline constexpr const char* IMG_THONGBAO_DROPDOW_BG = "thongbao_dropdow_bg.png";
inline constexpr const char* IMG_TITLE_NC = "title_nc.png";
inline constexpr const char* IMG_NC_ICON_FC1 = "nc_icon_fc1.png";
// The centre gives each shortcut button this frame together with one of the four icon frames
// below.
inline constexpr const char* IMG_NC_ICON_FC2 = "nc_icon_fc2.png";
inline constexpr const char* IMG_NC_ICON_FREE = "nc_icon_free.png";
inline constexpr const char* IMG_NC_ICON_VIPCODE = "nc_icon_vipcode.png";
inline constexpr const char* IMG_NC_ICON_NAPTHE = "nc_icon_napthe.png";
inline constexpr const char* IMG_NC_ICON_GIOVANG = "nc_icon_giovang.png";

}  // namespace entry::ImageName
