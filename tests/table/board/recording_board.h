#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/message/packet.h"
#include "core/request/request_trace.h"
#include "table/board/board_screen.h"

namespace test {

// The table screen without a network: sends are written down ("<id> key=value ...", keys in
// order, and as the sender would trace them); the wall clock is the test's.
class RecordingBoard : public BoardScreen {
 public:
  void sendPacket(Packet* packet) override {
    std::string line = std::to_string(packet->getName());
    const std::map<std::string, std::string> sorted(packet->getAttrs().begin(),
                                                    packet->getAttrs().end());
    for (const auto& [key, value] : sorted) line += " " + key + "=" + value;
    sent.push_back(line);
    described.push_back(describeRequest(*packet));
  }
  int realTimeNow() const override { return now; }

  std::vector<std::string> sent;
  std::vector<std::string> described;
  int now = 0;
};

}  // namespace test
