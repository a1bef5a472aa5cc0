#pragma once

#include <functional>
#include <map>
#include <string>

class GameScreen;
class Packet;

// The names under which the shared handlers reach popups and stores of the later folders.
namespace popup_name {
inline constexpr const char* kJoinBoard = "JoinBoard";      // join reply 13
inline constexpr const char* kChatStore = "ChatStore";      // a private line to keep
inline constexpr const char* kBanner = "DropDownBanner";    // "type" and "text"
inline constexpr const char* kInvite = "InvitePopup";       // true when it showed
inline constexpr const char* kProfile = "ProfilePopup";     // true when it showed
inline constexpr const char* kNotice = "Notice";            // a notice for the centre
inline constexpr const char* kLevelReward = "LevelReward";  // the centre's reward lines
inline constexpr const char* kJsonReply = "JsonReply";      // JSON reply 150
}  // namespace popup_name

// Popups and stores of the folders above screens/, by name. The program registers what it has
// at start-up; the shared handlers hand packets to them without including those folders. Main
// thread only.
class PopupRegistry {
 public:
  // Handles the packet on the screen; true when it did what was asked.
  using Handler = std::function<bool(GameScreen& screen, Packet* packet)>;

  static PopupRegistry& getInstance();

  // Replaces what was registered under the name; an empty handler removes it.
  void add(const std::string& name, Handler handler);
  bool has(const std::string& name) const { return handlers_.count(name) != 0; }
  void clear() { handlers_.clear(); }

  // Runs the name's handler; a name nobody registered traces "popup <name> not built yet" and
  // gives false.
  bool call(const std::string& name, GameScreen& screen, Packet* packet) const;

 private:
  std::map<std::string, Handler> handlers_;
};
