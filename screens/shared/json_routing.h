#pragma once

#include <string>

class GameScreen;
class Obj;
class Packet;

// The server's JSON channel: command-150 replies whose JSON value carries "type", "ec", "msg" and
// "data". route() is the shared handling of one reply on the current screen: its prepareJson,
// the waiting layer, the reply message (posted as event -812 or -813 so it shows in dispatch
// order), the phone and purchase replies, its onJson, and then the shared switch that opens the
// grid, event and mini-game screens by name (ScreenFactory) with their arguments, or the shell's
// web view. A reply
// without a body, without "data" or with members of the wrong kind is dropped quietly.
namespace json_routing {

inline constexpr int kJsonCommand = 150;

// Names under which the screens these replies open are registered.
namespace screen {
inline constexpr const char* kGrid = "JsonScreen";
inline constexpr const char* kEvent = "EventScreen";
inline constexpr const char* kFortune = "FortuneScreen";
inline constexpr const char* kSpin = "SpinScreen";
}  // namespace screen

// Grid screen modes, the "mode" the grid screen is made with (screens/registry/screen_args.h).
enum GridMode { kTopUp = 0, kFootball = 1, kLottery = 2, kFreeChips = 4 };

inline constexpr int kEventToast = -812;
inline constexpr int kEventMessage = -813;

// The message of a reply: "msg", or for a failed reply without one the language text of "ec".
std::string replyMessage(int errorCode, const std::string& message);

// Only http and https addresses go to the shell as links.
bool isWebAddress(const std::string& link);

// The shell's web view with a server title, link and page text: the link is dropped unless it is
// a web address, and nothing opens when both are empty.
void openWebPage(const std::string& title, const std::string& link, const std::string& page);

// Handles a command-150 reply; true when the packet was one.
bool route(GameScreen& screen, Packet* packet);

}  // namespace json_routing
