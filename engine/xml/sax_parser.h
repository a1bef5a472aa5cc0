#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// What a SAXParser reports to. Names, attribute keys and values are NUL-terminated UTF-8 with
// entities and character references decoded; `attributes` is key, value, key, value, ..., null.
// ctx is the reporting SAXParser. Every pointer is valid only during the call.
class SAXDelegator {
 public:
  virtual void startElement(void* ctx, const char* name, const char** attributes) = 0;
  virtual void endElement(void* ctx, const char* name) = 0;
  virtual void textHandler(void* ctx, const char* text, int length) = 0;

 protected:
  ~SAXDelegator() = default;
};

// A SAX XML reader on expat. The whole text is parsed before anything is reported, so a text
// that is not well-formed reports nothing at all and parse returns false. A document that
// declares entities of its own is refused (no entity expansion beyond the predefined five and
// character references), and external entities are never read. Adjacent text is reported as one
// piece. One parse at a time per object; the expat parser is kept and reset between parses.
class SAXParser {
 public:
  SAXParser();
  ~SAXParser();
  SAXParser(const SAXParser&) = delete;
  SAXParser& operator=(const SAXParser&) = delete;

  // Kept for the engine's form of the call; the text is read as UTF-8 unless it declares
  // another encoding that expat knows.
  bool init(const char* encoding) { return true; }
  void setDelegator(SAXDelegator* delegator) { delegator_ = delegator; }

  // True when the length bytes are one well-formed document; only then are its events reported,
  // in document order.
  bool parse(const char* data, size_t length);

 private:
  enum class Kind : unsigned char { Start, End, Text };
  struct Event {
    Kind kind;
    size_t offset;  // Start, End: the name in arena_; Text: the text in arena_
    size_t length;  // Text: its length; Start: the number of attributes
    size_t first;   // Start: index of its first attribute offset in attributes_
  };

  static void onStart(void* self, const char* name, const char** attributes);
  static void onEnd(void* self, const char* name);
  static void onText(void* self, const char* text, int length);
  static void onEntityDecl(void* self, const char* name, int parameterEntity, const char* value,
                           int valueLength, const char* base, const char* systemId,
                           const char* publicId, const char* notation);

  size_t keep(const char* text, size_t length);
  size_t keep(const char* text);
  void install();
  void deliver();

  void* expat_;  // XML_Parser
  SAXDelegator* delegator_ = nullptr;
  std::string arena_;
  std::vector<Event> events_;
  std::vector<size_t> attributes_;
  std::vector<const char*> pointers_;
  bool refused_ = false;
};

}  // namespace engine
