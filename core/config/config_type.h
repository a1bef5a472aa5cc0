#pragma once

// The six switches of the settings screens, by index.
enum class ConfigType : int {
  Sound = 0,
  Vibrate = 1,
  Voice = 2,
  Black = 3,
  Confirm = 4,
  Invite = 5,
};

inline constexpr int kConfigTypeCount = 6;
