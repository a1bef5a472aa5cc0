/*
 * Runs expat over a complete text and replays the result to a SaxHandler. The expat callbacks
 * reach a Collector on the stack of parse() through the user data pointer and append to its event
 * list. parse() frees the expat parser before it walks that list, so handler code runs with no
 * parser alive.
 */
#include "engine/xml/sax_parser.h"

#include <expat.h>

#include <optional>

#include "engine/platform/file_utils.h"

namespace engine {
namespace {

struct Collected {
  enum class Kind { kStart, kEnd, kText };
  Kind kind;
  std::string value;  // the name, or the text
  XmlAttributes attributes;
};

struct Collector {
  XML_Parser parser;
  std::vector<Collected> events;
  std::string pendingText;
  int depth = 0;
  bool refused = false;

  // Expat may deliver one run of text in several pieces, so onText only appends; both tag
  // callbacks call this before adding their own event, which keeps text in document order.
  void flushText() {
    if (pendingText.empty()) return;
    events.push_back({Collected::Kind::kText, std::move(pendingText), {}});
    pendingText.clear();
  }
  void refuse() {
    refused = true;
    // XML_FALSE makes the stop final instead of resumable, so XML_Parse returns an error.
    XML_StopParser(parser, XML_FALSE);
  }
};

void onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* c = static_cast<Collector*>(data);
  // The root element has depth 1, so 256 nested elements pass and the 257th refuses.
  if (++c->depth > SaxParser::kMaxDepth) {
    c->refuse();
    return;
  }
  c->flushText();
  Collected event{Collected::Kind::kStart, name, {}};
  // Expat passes names and values alternately, ended by a null pointer.
  for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) {
    event.attributes.emplace_back(attributes[i], attributes[i + 1]);
  }
  c->events.push_back(std::move(event));
}

void onEnd(void* data, const XML_Char* name) {
  auto* c = static_cast<Collector*>(data);
  --c->depth;
  c->flushText();
  c->events.push_back({Collected::Kind::kEnd, name, {}});
}

void onText(void* data, const XML_Char* text, int length) {
  auto* c = static_cast<Collector*>(data);
  if (length > 0) c->pendingText.append(text, static_cast<size_t>(length));
}

void onEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                         const XML_Char*, const XML_Char*, const XML_Char*) {
  static_cast<Collector*>(data)->refuse();
}

}  // namespace

bool SaxParser::parse(std::string_view xml, SaxHandler& handler) {
  // This bound also keeps the size within int for the cast below.
  if (xml.size() > kMaxBytes) return false;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (!parser) return false;
  Collector collector{parser, {}, {}, 0, false};
  XML_SetUserData(parser, &collector);
  XML_SetElementHandler(parser, onStart, onEnd);
  XML_SetCharacterDataHandler(parser, onText);
  XML_SetEntityDeclHandler(parser, onEntityDeclaration);
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
  // XML_TRUE marks the input as final, so a text cut off inside an element fails.
  bool ok =
      XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK &&
      !collector.refused;
  XML_ParserFree(parser);
  if (!ok) return false;
  collector.flushText();
  for (const Collected& event : collector.events) {
    switch (event.kind) {
      case Collected::Kind::kStart:
        handler.startElement(event.value, event.attributes);
        break;
      case Collected::Kind::kEnd:
        handler.endElement(event.value);
        break;
      case Collected::Kind::kText:
        handler.text(event.value);
        break;
    }
  }
  return true;
}

bool SaxParser::parseFile(const std::string& name, SaxHandler& handler) {
  std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(name);
  return text && parse(*text, handler);
}

}  // namespace engine
