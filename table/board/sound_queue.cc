#include "table/board/sound_queue.h"

#include <algorithm>

#include "core/entry/sound.h"

namespace sound_queue {
namespace {

std::vector<std::string>& list() {
  static std::vector<std::string> names;
  return names;
}

Player& player() {
  static Player play;
  return play;
}

}  // namespace

void request(const std::string& name, bool onlyMe, bool forMe) {
  if (name.empty() || (onlyMe && !forMe)) return;
  std::vector<std::string>& names = list();
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void flush() {
  // A player that asks for a sound while playing adds to a fresh list, heard next flush.
  std::vector<std::string> names;
  names.swap(list());
  for (const std::string& name : names) {
    if (player()) {
      player()(name);
    } else {
      entry::playSound(name, false);
    }
  }
}

const std::vector<std::string>& pending() {
  return list();
}

void clear() {
  list().clear();
}

void setPlayer(Player play) {
  player() = std::move(play);
}

}  // namespace sound_queue
