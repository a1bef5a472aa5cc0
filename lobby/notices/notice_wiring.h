#pragma once

#include <string>

#include "screens/session/pack_hooks.h"

class PopupRegistry;

namespace notices {

// Registers the centre, the notices, the reward rows, the removals and the drop-down banner
// under the names the shared handlers and the screens call, and the home badge's count.
void registerNotices(PopupRegistry& popups);

// The login's hooks with the centre following the account and its registration gift.
class LobbyHooks : public PackHooks {
 public:
  void onRegistrationGift(int amount) override;
  void onAccountUser(const std::string& user) override;
};

}  // namespace notices
