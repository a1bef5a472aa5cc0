#pragma once

#include <optional>
#include <string_view>

namespace turns {

// A turn clock's time: "remaining/total" in milliseconds, kept in whole seconds.
struct ClockTime {
  int remaining = 0;  // 0 to total
  int total = 0;      // above 0
};

// The clock of a turn command's "privatetime", else its "commontime". Nothing (no clock) unless
// the text is two decimal integers separated by '/' whose total is at least one second; a
// remaining time past the total reads as the total, a negative one as 0.
std::optional<ClockTime> parseClockTime(std::string_view text);

// Where a turn's clock sits and how it looks.
struct ClockPlan {
  int mode = 0;  // 0 a bar on the table, 1 on the player's seat, 2 on Xoc Dia's bowl
  bool onPlayer = false;
  ClockTime time;
};

std::optional<ClockPlan> planClock(std::string_view privateTime, std::string_view commonTime,
                                   int game);

}  // namespace turns
