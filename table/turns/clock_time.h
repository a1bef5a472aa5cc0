#pragma once

#include <optional>
#include <string_view>

namespace turns {

// Where a turn's clock sits and how long it runs.
struct ClockPlan {
  int mode = 0;  // clock_rules::Mode: a bar on the table, a ring on the seat, or on Xoc Dia's bowl
  bool onPlayer = false;
  float remaining = 0;  // seconds, 0 to total
  float total = 0;      // seconds, above 0
};

// The clock of a turn: its "privatetime" on the player's seat, else its "commontime" on the
// table (on the bowl in Xoc Dia). Nothing when the chosen text is not a clock time (two integers
// in milliseconds, "remaining/total", with a total above 0).
std::optional<ClockPlan> planClock(std::string_view privateTime, std::string_view commonTime,
                                   int game);

}  // namespace turns
