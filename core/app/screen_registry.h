#pragma once

#include <functional>
#include <map>
#include <string>

// The names under which the screens are opened from below them.
namespace screen_name {
inline constexpr const char* kStart = "StartScreen";
inline constexpr const char* kHome = "HomeScreen";
inline constexpr const char* kBoard = "BoardScreen";
inline constexpr const char* kRoom = "RoomScreen";
inline constexpr const char* kArena = "ArenaScreen";
inline constexpr const char* kMail = "MailScreen";
}  // namespace screen_name

enum class ScreenTransition { None = 0, Fade = 1, Slide = 2 };

// Screens by name. The program fills it at start-up with the screens it has; start-up and the
// session flow open a screen of a higher layer through it without including that layer. Main
// thread only.
class ScreenRegistry {
 public:
  // Makes the screen current, entering with the transition over `seconds`.
  using Opener = std::function<void(ScreenTransition transition, float seconds)>;

  static ScreenRegistry& getInstance();

  // Replaces what was registered under the name; an empty opener removes it.
  void add(const std::string& name, Opener opener);
  void clear() { openers_.clear(); }
  bool has(const std::string& name) const { return openers_.count(name) != 0; }

  // Traces "screen <name> <none|fade|slide> <seconds>" and runs the name's opener (which may
  // open another screen in turn). A name with no screen traces "screen <name> not built yet"
  // and returns false.
  bool open(const std::string& name, ScreenTransition transition, float seconds);

 private:
  std::map<std::string, Opener> openers_;
};
