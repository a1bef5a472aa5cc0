#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

// What a SAX parse reports. Text between two tags comes as one text event (entities and
// character references decoded, whitespace kept).
class SaxHandler {
 public:
  virtual ~SaxHandler() = default;
  virtual void startElement(const std::string& name, const XmlAttributes& attributes) {}
  virtual void endElement(const std::string& name) {}
  virtual void text(const std::string& text) {}
};

// An XML parser on expat. The events are collected first and delivered only when the whole text
// is well-formed, so ill-formed input reports nothing and returns false. Refused as well, for
// bounded work on hostile input: documents that declare entities (a DTD may only name its
// root), elements nested deeper than kMaxDepth, and texts above kMaxBytes.
class SaxParser {
 public:
  static constexpr int kMaxDepth = 256;
  static constexpr size_t kMaxBytes = 64u << 20;

  static bool parse(std::string_view xml, SaxHandler& handler);
  // Through the search paths; false when the file is missing.
  static bool parseFile(const std::string& name, SaxHandler& handler);
};

}  // namespace engine
