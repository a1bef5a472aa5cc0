#include "engine/xml/sax_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes each event as one line: "start NAME k=v ...", "end NAME", "text TEXT".
class Recorder : public engine::SAXDelegator {
 public:
  void startElement(void* ctx, const char* name, const char** attributes) override {
    std::string line = std::string("start ") + name;
    for (const char** item = attributes; *item; item += 2) {
      line += std::string(" ") + item[0] + "=" + item[1];
    }
    lines.push_back(line);
  }
  void endElement(void* ctx, const char* name) override {
    lines.push_back(std::string("end ") + name);
  }
  void textHandler(void* ctx, const char* text, int length) override {
    lines.push_back("text " + std::string(text, static_cast<size_t>(length)));
  }
  std::vector<std::string> lines;
};

bool parse(engine::SAXParser& parser, const std::string& text) {
  return parser.parse(text.data(), text.size());
}

TEST(SAXParser, ReportsElementsAttributesAndTextInOrderWithEntitiesDecoded) {
  engine::SAXParser parser;
  Recorder recorder;
  parser.setDelegator(&recorder);
  ASSERT_TRUE(parse(parser,
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                    "<root a=\"1 &amp; 2\" b='&lt;&#x41;&#66;&quot;'>one &gt; "
                    "two<leaf c=\"\xC3\xA9\"/><![CDATA[<raw>]]></root>"));
  const std::vector<std::string> expected = {
      "start root a=1 & 2 b=<AB\"",
      "text one > two",
      "start leaf c=\xC3\xA9",
      "end leaf",
      "text <raw>",
      "end root",
  };
  EXPECT_EQ(recorder.lines, expected);
}

TEST(SAXParser, IllFormedInputReportsNothingAndTheParserStaysUsable) {
  engine::SAXParser parser;
  Recorder recorder;
  parser.setDelegator(&recorder);
  const std::string bad[] = {
      "",
      "<a>",
      "<a></b>",
      "<a/><b/>",
      "<a x=\"1\" x=\"2\"/>",
      "<a>&nope;</a>",
      "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
      "<!DOCTYPE a [<!ENTITY % p \"x\">]><a/>",
      std::string("<a>\0</a>", 8),
      "<a>\xC3</a>",
  };
  for (const std::string& text : bad) {
    EXPECT_FALSE(parse(parser, text)) << text;
    EXPECT_TRUE(recorder.lines.empty()) << text;
  }
  // Everything before the fault parsed, yet nothing of it is reported.
  EXPECT_FALSE(parse(parser, "<a><b/><c/><d>"));
  EXPECT_TRUE(recorder.lines.empty());
  EXPECT_TRUE(parse(parser, "<ok/>"));
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"start ok", "end ok"}));
}

TEST(SAXParser, AnExternalDoctypeIsNotFetched) {
  engine::SAXParser parser;
  Recorder recorder;
  parser.setDelegator(&recorder);
  ASSERT_TRUE(parse(parser,
                    "<!DOCTYPE plist PUBLIC \"-//X//DTD PLIST 1.0//EN\" "
                    "\"http://127.0.0.1:9/none.dtd\"><plist version=\"1.0\"/>"));
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"start plist version=1.0", "end plist"}));
}

}  // namespace
