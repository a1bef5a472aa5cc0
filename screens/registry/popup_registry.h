#pragma once

#include <functional>
#include <map>
#include <string>

class GameScreen;
class Packet;
namespace engine {
class Node;
}

// The names under which the shared handlers reach popups and stores of the later folders.
namespace popup_name {
inline constexpr const char* kJoinBoard = "JoinBoard";                // join reply 13
inline constexpr const char* kChatStore = "ChatStore";                // a private line to keep
inline constexpr const char* kInvite = "InvitePopup";                 // true when it showed
inline constexpr const char* kProfile = "ProfilePopup";               // true when it showed
inline constexpr const char* kNotifyCenter = "NotifyCenter";          // shows it; no packet
inline constexpr const char* kNotice = "Notice";                      // a notice for the centre
inline constexpr const char* kLevelReward = "LevelReward";            // the centre's reward lines
inline constexpr const char* kJsonReply = "JsonReply";                // JSON reply 150
inline constexpr const char* kNotifyRemove = "NotifyRemove";          // "id" of a notice opened
inline constexpr const char* kNotifyCenterHide = "NotifyCenterHide";  // the screen stops
// Popups a game screen builds once and keeps (GameScreen::cachedPopup).
inline constexpr const char* kPhoneUpdate = "PhoneUpdate";      // PhonePopupPort
inline constexpr const char* kDropDown = "DropDown";            // DropDownPort
inline constexpr const char* kSettingsPopup = "CardPopup";      // SettingsPopupPort
inline constexpr const char* kSendChipPopup = "SendChipPopup";  // shown as it is
inline constexpr const char* kPasswordBox = "PasswordBox";      // PasswordBoxPort
}  // namespace popup_name

// Popups and stores of the folders above screens/, by name. The program registers what it has
// at start-up; the shared handlers hand packets to them without including those folders. Main
// thread only.
class PopupRegistry {
 public:
  // Handles the packet on the screen; true when it did what was asked.
  using Handler = std::function<bool(GameScreen& screen, Packet* packet)>;
  // A new autoreleased popup (or other node) for the screen, or null when it cannot be built.
  using Builder = std::function<engine::Node*(GameScreen& screen)>;

  static PopupRegistry& getInstance();

  // Replaces what was registered under the name; an empty handler removes it.
  void add(const std::string& name, Handler handler);
  bool has(const std::string& name) const { return handlers_.count(name) != 0; }
  void clear() {
    handlers_.clear();
    builders_.clear();
  }

  // Runs the name's handler; a name nobody registered traces "popup <name> not built yet" and
  // gives false.
  bool call(const std::string& name, GameScreen& screen, Packet* packet) const;

  // Builders of the popups the screens keep; an empty builder removes the name.
  void addBuilder(const std::string& name, Builder builder);
  bool canBuild(const std::string& name) const { return builders_.count(name) != 0; }
  // The builder's node; a name nobody registered traces "popup <name> not built yet" and gives
  // null.
  engine::Node* build(const std::string& name, GameScreen& screen) const;

 private:
  std::map<std::string, Handler> handlers_;
  std::map<std::string, Builder> builders_;
};
