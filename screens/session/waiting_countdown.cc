/*
 * Counts a frame-stepped waiting time down; zero means hidden, and infinite, NaN or negative times
 * become zero.
 */
#include "screens/session/waiting_countdown.h"

#include <cmath>

#include "core/manager/super_manager.h"

void WaitingCountdown::show(float seconds) {
  remaining_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

bool WaitingCountdown::update(float dt) {
  if (remaining_ <= 0) return false;
  remaining_ -= dt;
  if (remaining_ > 0) return false;
  // Zeroed first, so isShowing() is already false inside clearQueue().
  remaining_ = 0;
  manager_.clearQueue(true);
  return true;
}
