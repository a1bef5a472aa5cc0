#include "engine/xml/sax_parser.h"

#include <expat.h>

#include <climits>
#include <cstring>

namespace engine {

namespace {

XML_Parser parserOf(void* expat) {
  return static_cast<XML_Parser>(expat);
}

}  // namespace

SAXParser::SAXParser() : expat_(XML_ParserCreate(nullptr)) {
  install();
}

SAXParser::~SAXParser() {
  if (expat_) XML_ParserFree(parserOf(expat_));
}

void SAXParser::install() {
  XML_Parser parser = parserOf(expat_);
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, &SAXParser::onStart, &SAXParser::onEnd);
  XML_SetCharacterDataHandler(parser, &SAXParser::onText);
  XML_SetEntityDeclHandler(parser, &SAXParser::onEntityDecl);
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

size_t SAXParser::keep(const char* text, size_t length) {
  size_t offset = arena_.size();
  arena_.append(text, length);
  arena_.push_back('\0');
  return offset;
}

size_t SAXParser::keep(const char* text) {
  return keep(text, std::strlen(text));
}

void SAXParser::onStart(void* self, const char* name, const char** attributes) {
  auto* parser = static_cast<SAXParser*>(self);
  Event event{Kind::Start, parser->keep(name), 0, parser->attributes_.size()};
  for (const char** item = attributes; item && *item; ++item) {
    parser->attributes_.push_back(parser->keep(*item));
  }
  event.length = (parser->attributes_.size() - event.first) / 2;
  parser->events_.push_back(event);
}

void SAXParser::onEnd(void* self, const char* name) {
  auto* parser = static_cast<SAXParser*>(self);
  parser->events_.push_back({Kind::End, parser->keep(name), 0, 0});
}

void SAXParser::onText(void* self, const char* text, int length) {
  auto* parser = static_cast<SAXParser*>(self);
  if (length <= 0) return;
  auto size = static_cast<size_t>(length);
  if (!parser->events_.empty() && parser->events_.back().kind == Kind::Text) {
    // Expat splits text at references and line ends; extend the last piece in place.
    Event& last = parser->events_.back();
    parser->arena_.pop_back();  // its terminator
    parser->arena_.append(text, size);
    parser->arena_.push_back('\0');
    last.length += size;
    return;
  }
  parser->events_.push_back({Kind::Text, parser->keep(text, size), size, 0});
}

void SAXParser::onEntityDecl(void* self, const char*, int, const char*, int, const char*,
                             const char*, const char*, const char*) {
  auto* parser = static_cast<SAXParser*>(self);
  parser->refused_ = true;
  XML_StopParser(parserOf(parser->expat_), XML_FALSE);
}

bool SAXParser::parse(const char* data, size_t length) {
  if (!expat_ || (!data && length > 0) || length > static_cast<size_t>(INT_MAX)) return false;
  arena_.clear();
  events_.clear();
  attributes_.clear();
  refused_ = false;
  XML_Parser parser = parserOf(expat_);
  bool ok =
      XML_Parse(parser, data ? data : "", static_cast<int>(length), XML_TRUE) == XML_STATUS_OK;
  ok = ok && !refused_;
  // Reset drops the handlers and user data; put them back for the next parse.
  XML_ParserReset(parser, nullptr);
  install();
  if (ok) deliver();
  arena_.clear();
  events_.clear();
  attributes_.clear();
  return ok;
}

void SAXParser::deliver() {
  if (!delegator_) return;
  const char* base = arena_.data();
  for (const Event& event : events_) {
    switch (event.kind) {
      case Kind::Start: {
        pointers_.clear();
        for (size_t i = 0; i < event.length * 2; ++i) {
          pointers_.push_back(base + attributes_[event.first + i]);
        }
        pointers_.push_back(nullptr);
        delegator_->startElement(this, base + event.offset, pointers_.data());
        break;
      }
      case Kind::End:
        delegator_->endElement(this, base + event.offset);
        break;
      case Kind::Text:
        delegator_->textHandler(this, base + event.offset, static_cast<int>(event.length));
        break;
    }
  }
}

}  // namespace engine
