#pragma once

#include <cstddef>
#include <unordered_map>

namespace engine {
class Node;
}

// A rate limit per key: check passes when more than `seconds` have gone by since the last pass
// for that key (or there was none), and then remembers `now` exactly. Entries whose window has
// run out are forgotten, so a key that is never used again does not stay.
class Cooldown {
 public:
  bool check(const void* key, double seconds, double now);
  size_t size() const { return lastUse_.size(); }
  void clear() { lastUse_.clear(); }

 private:
  struct Use {
    double time;
    double seconds;
  };
  std::unordered_map<const void*, Use> lastUse_;
};

// The table's rate limit for seat actions on the game clock (entry::currentTime): a missing
// node always passes; otherwise at most once every `seconds` per node. The node itself is left
// untouched (its tag stays the caller's).
bool checkPlayerCooldown(engine::Node* node, double seconds);
// The book behind checkPlayerCooldown (tests empty it between cases).
Cooldown& playerCooldowns();
