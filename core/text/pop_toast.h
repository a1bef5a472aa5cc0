#pragma once

#include <string>

// What a screen that can show toasts offers (the game screens do). Core cannot name those
// screens; the free popToast finds this on the current screen instead.
class ToastShower {
 public:
  virtual void popToast(const std::string& text, float seconds) = 0;

 protected:
  ~ToastShower() = default;
};

// Shows a toast for that time on the manager's current screen, when it is a ToastShower; the
// screen applies its own rules (short texts are not shown). Without such a screen nothing
// happens. Main thread only.
void popToast(const std::string& text, float seconds);
