// The XML command codec over any bytes. The first byte picks the check:
//   even: the rest is read as a command text; whatever is read must write out as a text that
//         reads back to the same command id and the same (writable) attributes.
//   odd:  the rest is split at its first NUL into an attribute key and a value; written as a
//         command, it must read back as one element holding that value (made XML-safe) and the
//         key only when it is a valid key: no second attribute, no second command.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/message/packet.h"
#include "core/protocol/command_parser.h"
#include "engine/text/utf.h"

namespace {

CommandParser& parser() {
  static CommandParser* shared = new CommandParser({"key", "ready", "login", "chatmsg", "join"});
  return *shared;
}

// The id a command of this id reads back as after writing.
int writtenId(int id) {
  return id >= 0 && id <= 4 ? id : 0;
}

void checkRoundTrip(const Packet& packet) {
  const std::string text = parser().packCommand(&packet);
  Packet* back = parser().parseCommand(text.data(), static_cast<int>(text.size()));
  if (!back) std::abort();
  if (back->getChildCount() != 0 || back->getName() != writtenId(packet.getName())) std::abort();
  size_t writable = 0;
  for (const auto& [key, value] : packet.getAttrs()) {
    if (!isCommandKey(key)) continue;
    ++writable;
    if (back->getString(key, "\x01missing") != value) std::abort();
  }
  if (back->getAttrs().size() != writable) std::abort();
  back->release();
}

// Whether the value writes without any replacement.
bool isCleanValue(std::string_view value) {
  for (size_t pos = 0; pos < value.size();) {
    unsigned char c = static_cast<unsigned char>(value[pos]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    char32_t codePoint = 0;
    size_t length = text::decodeUtf8(value, pos, codePoint);
    if (length == 0 || codePoint == 0xFFFE || codePoint == 0xFFFF) return false;
    pos += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    Packet* root = parser().parseCommand(rest.data(), static_cast<int>(rest.size()));
    if (!root) return 0;
    checkRoundTrip(*root);
    for (Packet* child : root->getChildren()) {
      if (child->getChildCount() != 0) std::abort();  // nesting is flattened
      checkRoundTrip(*child);
    }
    root->release();
    return 0;
  }
  const size_t split = rest.find('\0');
  const std::string key(rest.substr(0, split == std::string_view::npos ? 0 : split));
  const std::string value(split == std::string_view::npos ? rest : rest.substr(split + 1));
  Packet packet(3);
  packet.add("msg", value);
  if (key != "msg") packet.add(key, "k");
  const std::string text = parser().packCommand(&packet);
  Packet* back = parser().parseCommand(text.data(), static_cast<int>(text.size()));
  if (!back || back->getChildCount() != 0 || back->getName() != 3) std::abort();
  // "delay" writes as it is and reads back as the dispatch delay, not as an attribute.
  const bool keyKept = key != "msg" && key != "delay" && isCommandKey(key);
  if (back->getAttrs().size() != (keyKept ? 2u : 1u)) std::abort();
  if (keyKept && back->getString(key, "") != "k") std::abort();
  if (!back->contain("msg")) std::abort();
  if (isCleanValue(value) && back->getString("msg", "") != value) std::abort();
  back->release();
  return 0;
}
