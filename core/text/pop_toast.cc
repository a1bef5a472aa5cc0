/*
 * Forwards a toast to the current screen, and drops it when there is no manager or no ToastShower.
 */
#include "core/text/pop_toast.h"

#include "core/manager/abstract_screen.h"
#include "core/manager/super_manager.h"

void popToast(const std::string& text, float seconds) {
  SuperManager* manager = SuperManager::getInstance();
  if (auto* screen = manager ? manager->getScreen<ToastShower*>() : nullptr) {
    screen->popToast(text, seconds);
  }
}
