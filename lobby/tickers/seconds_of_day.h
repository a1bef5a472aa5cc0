#pragma once

namespace tickers {

inline constexpr int kSecondsPerDay = 24 * 3600;

// The local time of day in seconds: hour x 3600 + minute x 60 + second.
int secondsOfDay();

}  // namespace tickers
