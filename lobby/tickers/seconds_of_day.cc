/*
 * Reads the system clock as local time of day in seconds: 01:02:03 gives 3723.
 */
#include "lobby/tickers/seconds_of_day.h"

#include <ctime>

namespace tickers {

int secondsOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace tickers
