#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/app/screen_registry.h"
#include "screens/game/game_screen.h"

class Packet;

// Game screens by name (screen_name:: in core/app/screen_registry.h). The program registers a
// factory for each screen it has at start-up; the shared handlers and start-up open screens of
// the later folders (home, table, ...) through it without including them. Main thread only.
class ScreenFactory {
 public:
  // A new autoreleased screen, or null when it cannot be built.
  using Factory = std::function<GameScreen*()>;

  static ScreenFactory& getInstance();

  // Replaces what was registered under the name; an empty factory removes it.
  void add(const std::string& name, Factory factory);
  bool has(const std::string& name) const { return factories_.count(name) != 0; }
  void clear() { factories_.clear(); }

  // A new screen of that name; null (with a trace line) for a name nobody registered.
  GameScreen* create(const std::string& name) const;

  // Builds the named screen and switches to it from the current game screen (its
  // startTransition); with no game screen current it is put on stage directly. Returns the new
  // screen, or null when the name is unknown or the factory failed: nothing changes then and the
  // trace says so.
  GameScreen* open(const std::string& name, GameScreen::TransType type, Packet* packet,
                   bool setBack) const;

  // Registers every name known now in the start-up registry, so start-up's open(name, fade,
  // seconds) builds and shows these screens.
  void exposeTo(ScreenRegistry& registry) const;

 private:
  std::map<std::string, Factory> factories_;
};
