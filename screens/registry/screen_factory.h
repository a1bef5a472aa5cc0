#pragma once

#include <functional>
#include <string>

#include "core/app/screen_registry.h"
#include "screens/game/game_screen.h"

class Packet;

// The game screens' side of the screen registry (core/app/screen_registry.h), which holds the
// one table of screens by name: game screen factories go in, game screens come out, and opening
// one switches to it from the current game screen (its startTransition) or, with none current,
// puts it on stage directly. A screen is made with its arguments (screens/registry/screen_args.h),
// which its factory reads before the screen's init; a packet handed on arrives after init. Binding
// to a registry makes this its presenter, so start-up and the session flow open game screens the
// same way. Main thread only.
class ScreenFactory {
 public:
  // A new autoreleased screen made with the arguments, or null when it cannot be built.
  using Factory = std::function<GameScreen*(const Packet& args)>;

  // Bound to ScreenRegistry::getInstance().
  static ScreenFactory& getInstance();
  explicit ScreenFactory(ScreenRegistry& registry);

  // Replaces what was registered under the name; an empty factory removes it.
  void add(const std::string& name, Factory factory);
  bool has(const std::string& name) const { return registry_.has(name); }
  void clear() { registry_.clear(); }

  // A new screen of that name made with the arguments (null: none); null (with a trace line)
  // for a name nobody registered or one that is no game screen.
  GameScreen* create(const std::string& name, const Packet* args = nullptr) const;

  // Builds the named screen with the arguments and switches to it, handing it `packet` once it
  // is on stage; with setBack the current screen becomes its back screen. Returns the new
  // screen, or null when the name is unknown or the factory failed: nothing changes then and
  // the trace says so.
  GameScreen* open(const std::string& name, GameScreen::TransType type,
                   const Packet* args = nullptr, Packet* packet = nullptr,
                   bool setBack = false) const;

  // What the registry's presenter does with a screen just built.
  static void present(GameScreen* next, const ScreenRequest& request);
  // Lets another registry (a test's own) open the game screens registered now, the same way.
  void exposeTo(ScreenRegistry& other) const;

 private:
  ScreenRegistry& registry_;
};
