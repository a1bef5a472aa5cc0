/*
 * Converts between packets and one-line XML command text. To write, packCommand looks up the name
 * of the packet's id and appends the attributes sorted and escaped. To read, parseCommand runs
 * expat over the text, and each start tag reaches Reading::onStart, which builds a packet through
 * addElement and addAttribute. Parses share root_, current_ and reader_, so parseMutex_ is held
 * from the reader's reset until the root is taken out. The name tables are filled by the
 * constructors and only read afterwards, so lookups take no lock.
 */
#include "core/protocol/command_parser.h"

#include <expat.h>

#include <algorithm>
#include <random>

#include "core/data/scramble.h"
#include "core/json/obj.h"
#include "core/message/packet.h"
#include "engine/text/utf.h"

namespace {

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The delay attribute: a leading decimal integer as atoi reads it, saturating at int's range.
int readDelay(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = *text == '-';
  if (*text == '+' || *text == '-') ++text;
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Tested after every digit, so value is at most 0x7fffffff before the next multiplication and
    // cannot overflow. "-2147483648" also ends here, and the saturated result is that same number.
    if (value > 0x7fffffffLL) return negative ? -0x7fffffff - 1 : 0x7fffffff;
  }
  return static_cast<int>(negative ? -value : value);
}

const char kReplacementUtf8[] = "\xEF\xBF\xBD";

}  // namespace

bool isCommandKey(std::string_view key) {
  if (key.empty() || !(isAsciiLetter(key[0]) || key[0] == '_')) return false;
  for (char c : key) {
    if (!(isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.')) {
      return false;
    }
  }
  // packCommand writes "name" itself; a second one would be a duplicate attribute, which makes the
  // document malformed.
  return key != "name";
}

void appendXmlAttributeValue(std::string& out, std::string_view value) {
  size_t pos = 0;
  while (pos < value.size()) {
    // Runs of plain printable ASCII are copied at once.
    size_t run = pos;
    while (run < value.size()) {
      unsigned char c = static_cast<unsigned char>(value[run]);
      if (c < 0x20 || c >= 0x80 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'') {
        break;
      }
      ++run;
    }
    out.append(value.data() + pos, run - pos);
    pos = run;
    if (pos >= value.size()) break;
    const char c = value[pos];
    switch (c) {
      case '&':
        out += "&amp;";
        ++pos;
        continue;
      case '<':
        out += "&lt;";
        ++pos;
        continue;
      case '>':
        out += "&gt;";
        ++pos;
        continue;
      case '"':
        out += "&quot;";
        ++pos;
        continue;
      case '\'':
        out += "&apos;";
        ++pos;
        continue;
      case '\t':
        out += "&#9;";
        ++pos;
        continue;
      case '\n':
        out += "&#10;";
        ++pos;
        continue;
      case '\r':
        out += "&#13;";
        ++pos;
        continue;
      default:
        break;
    }
    if (static_cast<unsigned char>(c) < 0x80) {  // another control character
      out += kReplacementUtf8;
      ++pos;
      continue;
    }
    char32_t codePoint = 0;
    size_t length = text::decodeUtf8(value, pos, codePoint);
    // U+FFFE and U+FFFF can be encoded but are not XML characters. An undecodable byte is skipped
    // alone, so the text after it survives: 'a', 0xFF, 'b' becomes 'a', U+FFFD, 'b'.
    if (length == 0 || codePoint == 0xFFFE || codePoint == 0xFFFF) {
      out += kReplacementUtf8;
      pos += length == 0 ? 1 : length;
      continue;
    }
    out.append(value.data() + pos, length);
    pos += length;
  }
}

CommandParser* CommandParser::getInstance() {
  static CommandParser* shared = new CommandParser();
  return shared;
}

CommandParser::CommandParser() {
  std::vector<std::string> names;
  Obj table(Obj::ObjType::None);
  if (entry::loadLang(kNamesFile, table) && table.getType() == Obj::ObjType::Array) {
    names.reserve(static_cast<size_t>(table.size()));
    for (Obj* item : table.getArray()) {
      // An item that is not a string still takes its place as an empty name; skipping it would
      // shift the id of every name after it.
      names.push_back(item->getType() == Obj::ObjType::String ? item->getString() : "");
    }
  }
  fill(names);
}

CommandParser::CommandParser(const std::vector<std::string>& names) {
  fill(names);
}

CommandParser::~CommandParser() {
  if (reader_) XML_ParserFree(reader_);
}

void CommandParser::fill(const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    const int id = static_cast<int>(i);
    // When a name is listed twice the later id wins here, while both ids keep the name in names_:
    // for "a", "b", "a" the name "a" reads as 2, and ids 0 and 2 both write as "a".
    ids_[names[i]] = id;
    names_[id] = names[i];
  }
  names_.emplace(0, "");  // unknown ids write as the name of id 0
}

int CommandParser::getName(std::string_view name) const {
  auto it = ids_.find(name);
  return it == ids_.end() ? 0 : it->second;
}

const std::string& CommandParser::getName(int id) const {
  auto it = names_.find(id);
  // at(0) cannot throw, because fill makes sure that id 0 has an entry even when the table is
  // empty.
  return it == names_.end() ? names_.at(0) : it->second;
}

std::string CommandParser::packCommand(const Packet* packet) const {
  std::string out;
  packCommand(packet, out);
  return out;
}

void CommandParser::packCommand(const Packet* packet, std::string& out) const {
  out += "<cmd name=\"";
  // A null packet is written like command 0 without attributes.
  appendXmlAttributeValue(out, getName(packet ? packet->getName() : 0));
  out += '"';
  if (packet) {
    const Packet::Attributes& attributes = packet->getAttrs();
    // Holds pointers into the packet's own attributes, so sorting copies no strings; they are used
    // only within this block.
    std::vector<const Packet::Attributes::value_type*> sorted;
    sorted.reserve(attributes.size());
    for (const auto& item : attributes) {
      if (isCommandKey(item.first)) sorted.push_back(&item);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const auto* item : sorted) {
      out += ' ';
      out += item->first;
      out += "=\"";
      appendXmlAttributeValue(out, item->second);
      out += '"';
    }
  }
  out += " />";
}

// One parseCommand: the packets built so far and the engine's limits. Nothing is handed out
// unless the whole text is one well-formed document within them.
struct CommandParser::Reading {
  CommandParser* self;
  XML_Parser reader;
  int depth = 0;
  bool refused = false;

  void refuse() {
    refused = true;
    // XML_FALSE makes the stop final, so XML_Parse reports an error. Expat may still deliver the
    // end event of an empty element after this, which only lowers depth.
    XML_StopParser(reader, XML_FALSE);
  }

  static void onStart(void* data, const XML_Char*, const XML_Char** attributes) {
    auto* reading = static_cast<Reading*>(data);
    if (++reading->depth > engine::SaxParser::kMaxDepth) {
      reading->refuse();
      return;
    }
    CommandParser& self = *reading->self;
    Packet* packet = self.addElement();
    size_t count = 0;
    while (attributes[2 * count]) ++count;
    // Expat passes keys and values alternately up to a null pointer, so two attributes are four
    // strings and count is 2.
    for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) {
      self.addAttribute(packet, attributes[i], attributes[i + 1], count);
    }
  }

  static void onEnd(void* data, const XML_Char*) { --static_cast<Reading*>(data)->depth; }

  // A document that declares entities is refused, as the engine's parser refuses it.
  static void onEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                  const XML_Char*, const XML_Char*, const XML_Char*,
                                  const XML_Char*) {
    static_cast<Reading*>(data)->refuse();
  }
};

Packet* CommandParser::parseCommand(const char* text, int length) {
  if (!text || length <= 0 || static_cast<size_t>(length) > engine::SaxParser::kMaxBytes) {
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(parseMutex_);
  if (reader_) {
    // A reset drops the handlers, the user data and the salt, which is why all of them are set
    // again below for every text.
    if (!XML_ParserReset(reader_, "UTF-8")) return nullptr;
  } else {
    reader_ = XML_ParserCreate("UTF-8");
    if (!reader_) return nullptr;
  }
  // The salt of expat's attribute-name hashing, drawn once per process: expat would otherwise
  // ask the system for fresh entropy on every text, a system call for each command.
  static const unsigned long salt = [] {
    std::random_device device;
    return static_cast<unsigned long>(device()) << 16 ^ device();
  }();
  XML_SetHashSalt(reader_, salt);
  Reading reading{this, reader_};
  // reading lives on this call's stack, so the pointer is good only until parseCommand returns;
  // the next call replaces it before it parses.
  XML_SetUserData(reader_, &reading);
  XML_SetElementHandler(reader_, Reading::onStart, Reading::onEnd);
  XML_SetEntityDeclHandler(reader_, Reading::onEntityDeclaration);
  XML_SetParamEntityParsing(reader_, XML_PARAM_ENTITY_PARSING_NEVER);
  root_ = nullptr;
  current_ = nullptr;
  // XML_TRUE marks the text as complete, so an element left open is an error instead of a wait for
  // more input.
  const bool ok = XML_Parse(reader_, text, length, XML_TRUE) == XML_STATUS_OK && !reading.refused;
  current_ = nullptr;
  // Taken out of the member before the lock is released, so the next parse cannot touch a root
  // that now belongs to the caller. After a failure the partly built root is released here
  // instead.
  Packet* root = std::exchange(root_, nullptr);
  if (!ok && root) {
    root->release();
    return nullptr;
  }
  return root;
}

Packet* CommandParser::addElement() {
  // The id stays -1 unless a "name" attribute sets it, and FrameReader::readCommand recognises a
  // batch by that. An unknown name gives 0, so such an element is not taken for a batch.
  auto* packet = new Packet(-1);
  if (!root_) {
    root_ = packet;
  } else {
    // Nesting is flattened: in <a><b><c/></b></a> both b and c become children of a.
    root_->addChildren(packet);
    packet->minusOne();
  }
  current_ = packet;
  return packet;
}

void CommandParser::addAttribute(Packet* packet, std::string_view key, const char* value,
                                 size_t expected) {
  if (key == "name") {
    packet->setName(getName(value));
  } else if (key == "delay") {
    packet->setDelay(readDelay(value));
  } else {
    packet->addRead(key, value, expected);
  }
}

void CommandParser::startElement(const std::string& name, const engine::XmlAttributes& attributes) {
  Packet* packet = addElement();
  for (const auto& [key, value] : attributes) {
    addAttribute(packet, key, value.c_str(), attributes.size());
  }
}
