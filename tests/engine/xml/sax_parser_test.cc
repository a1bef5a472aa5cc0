/*
 * Runs short XML texts through SaxParser::parse and compares what the handler was told with an
 * expected trace. Trace turns each callback into characters in one string, so order, nesting and
 * the way text is split all show in a single comparison. Input that has to be refused is checked
 * in two ways: parse returns false and the trace is still empty, which means no event may go out
 * before the whole text has been accepted.
 */
#include "engine/xml/sax_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::SaxParser;
using engine::XmlAttributes;

// Writes the events as a compact trace: <name a=v>, text in quotes, </name>.
struct Trace : engine::SaxHandler {
  void startElement(const std::string& name, const XmlAttributes& attributes) override {
    out += "<" + name;
    for (const auto& [key, value] : attributes) out += " " + key + "=" + value;
    out += ">";
  }
  void endElement(const std::string& name) override { out += "</" + name + ">"; }
  // Each text event gets its own pair of quotes, so a run split in two would read 'a''b' and fail
  // where 'ab' is expected.
  void text(const std::string& text) override { out += "'" + text + "'"; }
  std::string out;
};

TEST(SaxParser, ReportsElementsAttributesAndDecodedText) {
  struct Case {
    std::string xml, trace;
  };
  const Case cases[] = {
      {"<a/>", "<a></a>"},
      {"<cmd id=\"34\" user=\"t&amp;m\"><p>1 &lt; 2</p></cmd>",
       "<cmd id=34 user=t&m><p>'1 < 2'</p></cmd>"},
      {"<t>&#65;&#x42;\xc3\xaa</t>", "<t>'AB\xc3\xaa'</t>"},
      {"<t>a<![CDATA[<b>]]>c</t>", "<t>'a<b>c'</t>"},  // one text event between tags
      {"<?xml version=\"1.0\"?><!-- note --><r> <x/> </r>", "<r>' '<x></x>' '</r>"},
      {"<!DOCTYPE plist PUBLIC \"-//x//y\" \"http://example.invalid/p.dtd\"><plist/>",
       "<plist></plist>"},
  };
  for (const Case& c : cases) {
    Trace trace;
    EXPECT_TRUE(SaxParser::parse(c.xml, trace)) << c.xml;
    EXPECT_EQ(trace.out, c.trace) << c.xml;
  }
}

TEST(SaxParser, IllFormedInputReportsNothing) {
  const std::string whole = "<root a=\"1\"><item>text</item><item/></root>";
  // Stops one short of the full length: each cut, from the empty string up to the text without its
  // last '>', must fail.
  for (size_t length = 0; length < whole.size(); ++length) {
    Trace trace;
    EXPECT_FALSE(SaxParser::parse(whole.substr(0, length), trace)) << length;
    EXPECT_EQ(trace.out, "") << length;
  }
  // The uncut text parses, so the failures above come from the cuts.
  Trace good;
  EXPECT_TRUE(SaxParser::parse(whole, good));

  const std::string cases[] = {
      "<a><b></a></b>",
      "<a>&unknown;</a>",
      "<a x=1/>",
      "<a></a><b></b>",
      std::string("<a>\0</a>", 8),
      "<a>\xff\xfe</a>",
      // Entity declarations are refused outright (exponential expansion).
      "<!DOCTYPE a [<!ENTITY x \"xx\"><!ENTITY y \"&x;&x;\">]><a>&y;</a>",
      std::string(300, '<'),
  };
  for (const std::string& xml : cases) {
    Trace trace;
    EXPECT_FALSE(SaxParser::parse(xml, trace)) << xml;
    EXPECT_EQ(trace.out, "");
  }
}

TEST(SaxParser, NestingIsBounded) {
  auto nested = [](int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<n>";
    for (int i = 0; i < depth; ++i) xml += "</n>";
    return xml;
  };
  Trace ok, deep;
  EXPECT_TRUE(SaxParser::parse(nested(SaxParser::kMaxDepth), ok));
  EXPECT_FALSE(SaxParser::parse(nested(SaxParser::kMaxDepth + 1), deep));
  EXPECT_EQ(deep.out, "");
}

}  // namespace
