#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/xml/sax_parser.h"

class Packet;
struct XML_ParserStruct;

// XML commands: the table between command names and ids ("names.dat", a JSON array whose
// string i names command i), and the one-line command text of a packet.
//
// Command text: <cmd name="NAME" KEY="VALUE" ... /> with one attribute per packet attribute
// (sorted by key, so a packet always writes the same text). Values are escaped so that no value
// can end its attribute or the element: & < > " ' as entity references, tab, line feed and
// carriage return as character references; other control characters and bytes that are not
// well-formed UTF-8 have no XML form and become U+FFFD. Keys must be ASCII names (a letter or
// '_', then letters, digits, '_', '-' or '.'); any other key, and the key "name" (the command's
// own), is left out of the text rather than written as something the reader would misread. An
// attribute "delay" is written like any other and reads back as the dispatch delay.
// Children, the JSON body and the byte payload are not written.
//
// Reading: every element, at any depth, becomes a packet; the first is the root and every
// later one a direct child of it, in document order. The attribute "name" sets the command id
// (unknown names read as 0), "delay" the dispatch delay in milliseconds; the others become
// packet attributes. Element text is ignored. A text that is not one well-formed document is
// read as holding no element.
class CommandParser : public engine::SaxHandler {
 public:
  // The shared parser; built on first use from "names.dat" in the data bundle.
  static CommandParser* getInstance();

  // Loads "names.dat" (entry::loadLang); a missing or unreadable file gives empty tables.
  CommandParser();
  // A parser over this table, name i for command id i.
  explicit CommandParser(const std::vector<std::string>& names);
  virtual ~CommandParser();

  // The id of a command name, 0 when it is not in the table.
  int getName(std::string_view name) const;
  // The name of a command id; the name of id 0 for an unknown id ("" when id 0 has no name).
  const std::string& getName(int id) const;

  // The command text of the packet's id and attributes.
  std::string packCommand(const Packet* packet) const;
  // Appends the command text to out (the allocation-free form of packCommand).
  void packCommand(const Packet* packet, std::string& out) const;
  // The root packet of the text (count 1, the caller's), or null when the text holds no element
  // or is not well-formed. Safe to call from any thread; calls are serialised.
  Packet* parseCommand(const char* text, int length);

  // The parse's element events; end tags and text are ignored. parseCommand reads its text with
  // a parser of its own kept between calls (with the engine's refusal rules) and builds the same
  // packets straight from the reader's events; this is the same step for the engine's SaxParser.
  void startElement(const std::string& name, const engine::XmlAttributes& attributes) override;

  static constexpr const char* kNamesFile = "names.dat";

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  struct Reading;

  void fill(const std::vector<std::string>& names);
  // Makes the packet of one element (root or child of the root) and makes it current.
  Packet* addElement();
  // expected: the element's attribute count, so the packet makes room once.
  void addAttribute(Packet* packet, std::string_view key, const char* value, size_t expected);

  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids_;
  std::unordered_map<int, std::string> names_;

  std::mutex parseMutex_;
  Packet* root_ = nullptr;
  Packet* current_ = nullptr;
  XML_ParserStruct* reader_ = nullptr;  // made on the first parse, reset for every later one
};

// Appends value escaped for a double-quoted XML attribute (the rules above).
void appendXmlAttributeValue(std::string& out, std::string_view value);
// Whether key may be written as an attribute name.
bool isCommandKey(std::string_view key);
