#pragma once

#include <functional>
#include <string>

class AdsListener;
class Obj;

namespace engine {
class Node;
}

// What the home screen takes from folders built beside it: the announcement widgets (tour and
// event tickers, image banner, message bar), the notification centre's count and the unread
// private chat lines. Each hook has a stand-in, so the screen builds and runs without them; the
// program sets the real ones at start-up. Main thread only.
namespace home {

struct Ports {
  // A ticker of `width` (countdown mode for the tour ticker); its data is the lobby's "tour" or
  // "event" object.
  std::function<engine::Node*(float width, bool countdown)> makeTicker;
  std::function<void(engine::Node* ticker, Obj* data)> loadTicker;
  // The image banner, and its loader from the server configuration's "ads".
  std::function<engine::Node*(float width, float height)> makeBanner;
  std::function<void(engine::Node* banner)> fillBanner;
  // The message bar, telling `listener`; a notice's text and action go into its queue.
  std::function<engine::Node*(AdsListener* listener)> makeAds;
  std::function<void(engine::Node* ads, const std::string& text, int action)> addAd;
  // The notification centre's number of notices.
  std::function<int()> notifyCount;
  // Unread private chat lines of the account.
  std::function<int(const std::string& user)> unreadChats;
  // Opens the notification centre and the screens of the top icons (news, mail, rankings).
  std::function<void()> showNotifyCenter;
};

// The ports in use; missing members fall back to the stand-ins below.
Ports& ports();
// Back to the stand-ins (tests).
void resetPorts();

// Through the ports, with the stand-ins where a member is empty. The stand-in widgets are plain
// nodes named "FadeSequence", "FadeImage" and "Ads" that ignore their data; the counts are 0.
engine::Node* makeTicker(float width, bool countdown);
void loadTicker(engine::Node* ticker, Obj* data);
engine::Node* makeBanner(float width, float height);
void fillBanner(engine::Node* banner);
engine::Node* makeAds(AdsListener* listener);
void addAd(engine::Node* ads, const std::string& text, int action);
int notifyCount();
int unreadChats(const std::string& user);
void showNotifyCenter();

}  // namespace home
