#pragma once

#include <functional>
#include <map>
#include <string>

class AbstractScreen;
class Packet;

// The names under which the screens are opened from below them.
namespace screen_name {
inline constexpr const char* kStart = "StartScreen";
inline constexpr const char* kHome = "HomeScreen";
inline constexpr const char* kBoard = "BoardScreen";
inline constexpr const char* kRoom = "RoomScreen";
inline constexpr const char* kArena = "ArenaScreen";
inline constexpr const char* kEmail = "EmailScreen";
inline constexpr const char* kAchieve = "AchieveScreen";
}  // namespace screen_name

enum class ScreenTransition { None = 0, Fade = 1, Slide = 2 };

// How a screen is opened.
struct ScreenRequest {
  ScreenTransition transition = ScreenTransition::Fade;
  float seconds = 0.25f;
  // What the screen is made with (its type, game id, user...), as named fields: the factory
  // reads them, so they are known before the screen's init. Null: none (an empty packet).
  const Packet* args = nullptr;
  // Handed to the new screen once it stands on stage, after its init; null: none.
  Packet* packet = nullptr;
  // The screen being left becomes the new one's back screen.
  bool setBack = false;
};

// The program's one table of screens by name. The program registers a factory for each screen
// it has at start-up; start-up, the session flow and the shared handlers open a screen of a
// higher layer through it without including that layer. How a screen just built comes on stage
// is the presenter's job, set by the screen layer (screens/registry/screen_factory.h); without
// one the new screen only becomes the dispatcher's current screen. Main thread only.
class ScreenRegistry {
 public:
  // A new screen made with the arguments (autoreleased when it is reference-counted), or null
  // when it cannot be built. The arguments are valid for the call only.
  using Factory = std::function<AbstractScreen*(const Packet& args)>;
  using Presenter = std::function<void(const std::string& name, AbstractScreen* screen,
                                       const ScreenRequest& request)>;

  static ScreenRegistry& getInstance();

  // Replaces what was registered under the name; an empty factory removes it.
  void add(const std::string& name, Factory factory);
  // Removes every factory; the presenter stays.
  void clear() { factories_.clear(); }
  bool has(const std::string& name) const { return factories_.count(name) != 0; }
  void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  // Registers every factory known now in `other` too (a registry of its own, as a test keeps).
  void copyFactoriesTo(ScreenRegistry& other) const;

  // A new screen of that name made with the arguments (null: none), not shown; null for a name
  // nobody registered ("screen <name> not built yet") or a factory that failed ("screen <name>
  // failed to build").
  AbstractScreen* create(const std::string& name, const Packet* args = nullptr) const;
  // Traces "screen <name> <none|fade|slide> <seconds>", builds the screen (which may open
  // another in turn) and presents it. Null, with the trace line of create, when nothing was
  // built: nothing changes then.
  AbstractScreen* open(const std::string& name, const ScreenRequest& request);
  // The same without arguments, packet or back screen; true when a screen was opened.
  bool open(const std::string& name, ScreenTransition transition, float seconds);

 private:
  std::map<std::string, Factory> factories_;
  Presenter presenter_;
};
