/*
 * Keeps one shared record of the last pass of each node and sweeps out other keys' lapsed entries
 * on every check.
 */
#include "table/seats/player_cooldown.h"

#include "core/entry/game_time.h"

bool Cooldown::check(const void* key, double seconds, double now) {
  for (auto it = lastUse_.begin(); it != lastUse_.end();) {
    // The key's own entry stays even when lapsed, since this call may ask for a longer window than
    // the stored one.
    if (it->first != key && now - it->second.time > it->second.seconds) {
      it = lastUse_.erase(it);
    } else {
      ++it;
    }
  }
  auto found = lastUse_.find(key);
  if (found != lastUse_.end() && !(now - found->second.time > seconds)) return false;
  lastUse_[key] = Use{now, seconds};
  return true;
}

Cooldown& playerCooldowns() {
  static Cooldown book;
  return book;
}

bool checkPlayerCooldown(engine::Node* node, double seconds) {
  if (!node) return true;
  return playerCooldowns().check(node, seconds, entry::currentTime());
}
