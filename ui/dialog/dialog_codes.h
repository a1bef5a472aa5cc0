#pragma once

// The click codes and language texts the screens' shared dialogs use.
namespace dialog {

inline constexpr int kOkCode = -803;
inline constexpr int kCancelCode = -802;

// Language text ids.
inline constexpr int kCancelText = 255;
inline constexpr int kOkText = 257;
inline constexpr int kConfirmTitle = 275;
inline constexpr int kNoticeTitle = 279;

}  // namespace dialog
