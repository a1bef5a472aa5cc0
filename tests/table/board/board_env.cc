/*
 * Prepares what board tests run on: a board that logs its outgoing packets, packets made from
 * field lists, a language with predictable texts and card table files. Sending appends to two
 * logs, a plain line and a request description. The language goes to the given manager, while the
 * card folder joins the global search paths.
 */
#include "tests/table/board/board_env.h"

#include <fstream>

#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/request/request_trace.h"
#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"
#include "tests/table/cards/cards_env.h"
#include "tests/table/cards/table_env.h"

namespace boardtest {

void RecordingBoard::sendPacket(Packet* packet) {
  std::string line = std::to_string(packet->getName());
  // Sorting by key keeps the line independent of the packet's own attribute order.
  const std::map<std::string, std::string> sorted(packet->getAttrs().begin(),
                                                  packet->getAttrs().end());
  for (const auto& [key, value] : sorted) line += " " + key + "=" + value;
  sent.push_back(line);
  described.push_back(describeRequest(*packet));
}

std::vector<std::string> RecordingBoard::take() {
  std::vector<std::string> out;
  // Empties sent only; described keeps growing.
  out.swap(sent);
  return out;
}

engine::Ref<Packet> packetOf(int id, const Fields& fields) {
  engine::Ref<Packet> packet = engine::Ref<Packet>::adopt(new Packet(id));
  for (const auto& [key, value] : fields) packet->add(key, value);
  return packet;
}

void useNumberedLanguage(GameManager& manager, const std::map<int, std::string>& texts) {
  std::string list;
  for (int id = 0; id < 320; ++id) {
    auto given = texts.find(id);
    // Id 5 reads "text 5" unless a text is given. Given texts go into the JSON as they are, so
    // quotes and backslashes must already be escaped; ids from 320 on are ignored.
    std::string text = given != texts.end() ? given->second : "text " + std::to_string(id);
    list += (id ? ",\"" : "\"") + text + "\"";
  }
  engine::Ref<Obj> language = engine::Ref<Obj>::adopt(
      Obj::parse("{\"order\":[\"en\"],\"version\":0,\"en\":[" + list + "]}"));
  manager.applyLanguageFile(language.get());
}

void writeCardTables(const test::TempDir& dir) {
  const std::string file = cardstest::cardFile(cardtest::standardTableXml());
  // Each listed id gets the same table; 10 has no file. The folder must last as long as the card
  // files are read.
  for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
    std::ofstream(dir.file(std::to_string(id) + ".io"), std::ios::binary) << file;
  }
  engine::FileUtils::getInstance().addSearchPath(dir.path(), true);
}

}  // namespace boardtest
