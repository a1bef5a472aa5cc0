#pragma once

#include <functional>
#include <string>

class Obj;

// What the home screen takes from folders not built yet: the notification centre's count and
// the unread private chat lines. Each hook has a stand-in, so the screen builds and
// runs without them; the program sets the real ones at start-up. Main thread only.
namespace home {

struct Ports {
  // The notification centre's number of notices.
  std::function<int()> notifyCount;
  // Unread private chat lines of the account.
  std::function<int(const std::string& user)> unreadChats;
  // The notification centre's shortcuts from the lobby data's "miniEvent".
  std::function<void(const Obj* shortcuts)> miniEvent;
};

// The ports in use; missing members fall back to the stand-ins below.
Ports& ports();
// Back to the stand-ins (tests).
void resetPorts();

// Through the ports, with the stand-ins where a member is empty: the counts are 0.
int notifyCount();
int unreadChats(const std::string& user);
void miniEvent(const Obj* shortcuts);

}  // namespace home
