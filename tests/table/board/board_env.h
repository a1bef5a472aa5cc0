#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "table/board/board_screen.h"

class GameManager;
class Packet;
namespace test {
class TempDir;
}

// What the table screen's tests share: a screen whose sends are written down, packets from
// field maps, a numbered language and the test card tables on the search path.
namespace boardtest {

using Fields = std::map<std::string, std::string>;

// Sends are written down ("<id> key=value ...", attributes sorted, and as the sender would trace
// them); the wall clock is the test's.
class RecordingBoard : public BoardScreen {
 public:
  void sendPacket(Packet* packet) override;
  int realTimeNow() const override { return now; }
  // The sends since the last take(), which forgets them.
  std::vector<std::string> take();

  std::vector<std::string> sent;
  std::vector<std::string> described;
  int now = 0;
};

engine::Ref<Packet> packetOf(int id, const Fields& fields);

// Texts 0 to 319 read "text <id>", but for the given ones.
void useNumberedLanguage(GameManager& manager, const std::map<int, std::string>& texts = {});

// The test card table as "<id>.io" of every card game, in dir, which goes on the search path.
void writeCardTables(const test::TempDir& dir);

}  // namespace boardtest
