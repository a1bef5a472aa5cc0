/*
 * Connects notice packets, popup names and the home screen's ports to the single NotifyCenter.
 * registerNotices only stores handlers; each looks the centre up when it runs, so one rebuilt in
 * the meantime is picked up. The login reaches the same centre through LobbyHooks.
 */
#include "lobby/notices/notice_wiring.h"

#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "lobby/home/home_ports.h"
#include "lobby/notices/drop_down.h"
#include "lobby/notices/notify_center.h"
#include "screens/game/game_screen.h"
#include "screens/game/notify_item.h"
#include "screens/registry/popup_registry.h"

namespace notices {

namespace {

bool onNotice(GameScreen& screen, Packet* packet) {
  if (!packet) return false;
  GameManager* manager = GameManager::getInstance();
  const std::string own = manager ? manager->getUsername() : "";
  NotifyCenter* centre = NotifyCenter::getInstance();
  Notice notice = readNotice(*packet, own, centre->now());
  // A packet without "username" was given our own name by readNotice and passes; only one that
  // names somebody else stops here, before anything is listed or shown.
  if (notice.user != own) {
    trace::emit("notices", "notice for another account ignored");
    return false;
  }
  engine::Ref<NotifyItem> item(NotifyItem::create());
  item->display = notice.type;
  item->type = notice.contentType;
  item->action = notice.action;
  item->text = notice.message;
  // Comes after the copies above because the move empties the notice. A type 3 notice gets an
  // empty id here but is still offered to the screen below.
  item->id = centre->addNotify(std::move(notice));
  // Holds the screen until both calls have returned, even if showing the notice replaces it.
  engine::Ref<GameScreen> keep(&screen);
  if (screen.canPushNotify(item.get())) screen.showNotice(item.get());
  return true;
}

bool onLevelReward(GameScreen&, Packet* packet) {
  if (!packet) return false;
  NotifyCenter::getInstance()->setLevelReward(packet->getInt64("money", 0),
                                              packet->getString("level", ""));
  return true;
}

bool onRemove(GameScreen&, Packet* packet) {
  if (!packet) return false;
  NotifyCenter* centre = NotifyCenter::getInstance();
  // Read as text first to tell a missing action from 0, which is an action of its own. Without
  // one, the packet's "id" picks a single notice.
  if (!packet->getString("action", "").empty()) {
    centre->removeForAction(packet->getInt("action", kNone));
  } else {
    centre->removeItem(packet->getString("id", ""));
  }
  return true;
}

}  // namespace

void registerNotices(PopupRegistry& popups) {
  popups.add(popup_name::kNotifyCenter, [](GameScreen&, Packet*) {
    NotifyCenter::getInstance()->show();
    return true;
  });
  popups.add(popup_name::kNotice, onNotice);
  popups.add(popup_name::kLevelReward, onLevelReward);
  popups.add(popup_name::kNotifyRemove, onRemove);
  popups.add(popup_name::kNotifyCenterHide, [](GameScreen&, Packet*) {
    NotifyCenter* centre = NotifyCenter::getInstance();
    if (centre->isShowing()) centre->hide();
    return true;
  });
  popups.addBuilder(popup_name::kDropDown,
                    [](GameScreen&) { return static_cast<engine::Node*>(DropDown::create()); });
  // Asks the centre at each call, so the badge count is never a stored copy.
  home::ports().notifyCount = [] { return NotifyCenter::getInstance()->getNumNotify(); };
  home::ports().miniEvent = [](const Obj* shortcuts) {
    NotifyCenter::getInstance()->updateSpecial(shortcuts);
  };
}

void LobbyHooks::onRegistrationGift(int amount) {
  NotifyCenter::getInstance()->setRegistrationGift(amount);
}

void LobbyHooks::onAccountUser(const std::string& user) {
  NotifyCenter::getInstance()->setAccount(user);
}

}  // namespace notices
