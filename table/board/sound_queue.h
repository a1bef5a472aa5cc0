#pragma once

#include <functional>
#include <string>
#include <vector>

// The table's sounds of one frame: every command asks for its sounds by name, and the queue
// plays each name once when it is flushed (at the end of a handled table command and in every
// table frame), so however many commands of one frame ask for "chip", it sounds once. One
// process-wide list, as there is one table. Main thread only.
namespace sound_queue {

// Adds the name unless it waits already. With onlyMe, only a request for the own user counts.
void request(const std::string& name, bool onlyMe = false, bool forMe = true);
// Plays every waiting name once through the player (entry::playSound by default), in the order
// asked, and empties the list.
void flush();
const std::vector<std::string>& pending();
void clear();

// What plays a name; null restores entry::playSound(name, false). For tests.
using Player = std::function<void(const std::string& name)>;
void setPlayer(Player player);

}  // namespace sound_queue
