/*
 * Copies the account figures of a user packet into the manager, using the value held now as the
 * default for each read.
 */
#include "screens/session/account_info.h"

#include "core/config/settings_keys.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"

namespace {
constexpr int kTopVipType = 7;
}  // namespace

int readVipType(const Packet& packet, int current) {
  // "viptype2" wins whenever it is present, even as 0: with "viptype2" 0 and "viptype" 5 the
  // result is 0. A value of 9 becomes 7, and -1 becomes 0.
  int type = packet.getInt("viptype2", packet.getInt("viptype", current));
  if (type >= kTopVipType) return kTopVipType;
  return type <= 0 ? 0 : type;
}

void loadAccountInfo(GameManager& manager, const Packet& packet) {
  manager.setGold(packet.getInt64("money", manager.getGold()));
  manager.setLevel(packet.getInt("level", manager.getLevel()));
  manager.setVipType(readVipType(packet, manager.getVipType()));
  manager.setPercent(packet.getInt("percent", manager.getPercent()));
  Packet& account = manager.getUserData();
  for (const char* key : {"reskey", "version"}) {
    account.add(key, packet.getString(key, account.getString(key)));
  }
  if (packet.contain("hotline")) {
    manager.setHotLine(packet.getString("hotline"));
    manager.settings().setString(settings_key::kHotLine, manager.getHotLine());
  }
}
