// Server input of the lobby's invitations and lists: the invitation (48) attributes as the popup
// reads them, and a JSON list reply (70, 80, 82) through the list packet and the ranking and
// news rows. Every outcome stays bounded: a list packet holds exactly the rows sent, its total
// saturates, and a row without "gid" never offers a join.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/obj.h"
#include "core/message/packet.h"
#include "engine/base/object.h"
#include "lobby/invite/invite_popup.h"
#include "lobby/rankings/achieve_model.h"
#include "screens/lists/json_list.h"

namespace {

// "key=value" lines as the attributes of an invitation.
void invitation(std::string_view text) {
  engine::Ref<Packet> packet(createPacket(48));
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      packet->add(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    begin = end + 1;
  }
  const invite::Texts texts = invite::inviteTexts(*packet);
  if (texts.seats.find('/') == std::string::npos) std::abort();
  if (texts.stake.empty() || texts.inviterGold.empty()) std::abort();
  for (int command : {68, 69, 120}) achieve::rankRow(*packet, command, 0);
}

void list(int type, std::string_view text) {
  engine::Ref<Obj> json = engine::Ref<Obj>::adopt(Obj::parse(text));
  engine::Ref<Packet> packet(json_list::toListPacket(type, json.get()));
  if (!packet) return;
  if (packet->getInt("numget") != packet->getChildCount()) std::abort();
  int index = 0;
  for (Packet* row : packet->getChildren()) {
    if (row->getName() != type) std::abort();
    for (int command : {68, 69, 120}) {
      const achieve::RankRow first = achieve::rankRow(*row, command, index);
      // Decoded once: the second showing is the first one's text.
      if (achieve::rankRow(*row, command, index).status != first.status) std::abort();
      if (first.vip < 0 || first.vip > 7) std::abort();
    }
    achieve::newsRow(*row);
    if (!row->contain("gid") &&
        achieve::tapAction(achieve::kPlayCode, *row) != achieve::Tap::None) {
      std::abort();
    }
    ++index;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  static constexpr int kTypes[] = {70, 80, 82};
  if (data[0] % 4 == 3) {
    invitation(text);
  } else {
    list(kTypes[data[0] % 4], text);
  }
  engine::AutoreleasePool::current().drain();
  return 0;
}
