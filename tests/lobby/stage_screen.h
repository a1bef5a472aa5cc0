#pragma once

#include <string>
#include <vector>

#include "screens/game/game_screen.h"
#include "screens/registry/board_port.h"

class Packet;

namespace lobbytest {

// "<head> key=value ..." with the packet's attributes in key order.
std::string attrLine(const std::string& head, const Packet& packet);

// A screen of any name standing in for one the lobby opens or runs on. It writes to the log
// the packets handed to it ("<name> handed <id>"), what it sends ("sent <id> key=value ...",
// traced as the program's sender traces it) and, as the table screen, a table laid out again.
// A call site passes its packets on to the shared handlers instead.
class StageScreen : public GameScreen, public BoardScreenPort {
 public:
  static StageScreen* create(std::string name, std::vector<std::string>* log);

  std::string getName() const override { return name_; }
  bool onPacket(Packet* packet) override;
  void sendPacket(Packet* packet) override;
  void initBoard(Packet* join) override;

  bool callSite = false;

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

}  // namespace lobbytest
