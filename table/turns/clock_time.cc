/*
 * Picks which of a turn's two time texts counts and where its clock is drawn, leaving the number
 * parsing to clock_rules.
 */
#include "table/turns/clock_time.h"

#include "table/clock/clock_rules.h"

namespace turns {

std::optional<ClockPlan> planClock(std::string_view privateTime, std::string_view commonTime,
                                   int game) {
  constexpr int kXocDia = 12;
  ClockPlan plan;
  plan.onPlayer = !privateTime.empty();
  // A private text that does not parse ends here; the common one is not tried instead.
  if (!clock_rules::parseClockTime(plan.onPlayer ? privateTime : commonTime, plan.remaining,
                                   plan.total)) {
    return std::nullopt;
  }
  plan.mode = plan.onPlayer ? clock_rules::kRing
                            : (game == kXocDia ? clock_rules::kRingNumber : clock_rules::kBar);
  return plan;
}

}  // namespace turns
