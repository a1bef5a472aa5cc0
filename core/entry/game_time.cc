/*
 * Forwards to the manager's static clock, so callers need not include its header.
 */
#include "core/entry/game_time.h"

#include "core/manager/super_manager.h"

namespace entry {

double currentTime() {
  return SuperManager::currentTime();
}

}  // namespace entry
