/*
 * Stands in for screens in lobby tests by turning packet traffic into text lines in a log vector
 * the caller owns, so several screens given the same vector leave one record of the order in which
 * things happened.
 */
#include "tests/lobby/stage_screen.h"

#include <map>

#include "core/message/packet.h"
#include "screens/session/packet_trace.h"

namespace lobbytest {

std::string attrLine(const std::string& head, const Packet& packet) {
  std::string line = head;
  const Packet::Attributes& attrs = packet.getAttrs();
  for (const auto& [key, value] : std::map<std::string, std::string>(attrs.begin(), attrs.end())) {
    line += " " + key + "=" + value;
  }
  return line;
}

StageScreen* StageScreen::create(std::string name, std::vector<std::string>* log) {
  StageScreen* screen = make<StageScreen>();
  screen->name_ = std::move(name);
  screen->log_ = log;
  return screen;
}

bool StageScreen::onPacket(Packet* packet) {
  // Returning before the log is touched keeps a call site's packets out of it, and false reports
  // them as not handled here.
  if (callSite) return false;
  log_->push_back(name_ + " handed " + std::to_string(packet->getName()));
  return true;
}

void StageScreen::sendPacket(Packet* packet) {
  tracePacketOut(*packet, protocol::SendResult::Sent);
  log_->push_back(attrLine("sent " + std::to_string(packet->getName()), *packet));
}

void StageScreen::initBoard(Packet* join) {
  log_->push_back(name_ + " laid out again");
}

}  // namespace lobbytest
