/*
 * Checks how CommandParser turns command texts into Packet trees and packets back into one-element
 * texts, using a table where a name's position is its id. The first two tests read that table from
 * the resource root of the shared FileUtils, so they reset it and choose a root before asking a
 * parser for anything; the others pass their names in. The fixture hands texts to parseCommand and
 * holds each result in a Parsed, which gives the reference back. The later tests set writing
 * against reading, and two compare live object counts to see that nothing is left over.
 */
#include "core/protocol/command_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message/packet.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

// A parsed root, released at the end of the test.
struct Parsed {
  // Takes over the one reference that parseCommand returns and adds none, so each Parsed must stay
  // the only owner of its packet.
  explicit Parsed(Packet* packet) : packet(packet) {}
  ~Parsed() {
    if (packet) packet->release();
  }
  Packet* operator->() const { return packet; }
  Packet* packet;
};

class Commands : public ::testing::Test {
 protected:
  // The position is the id: key 0, ready 1, login 2, chatmsg 3, join 4. The tests compare against
  // these numbers, so a new name belongs at the end.
  Commands() : parser({"key", "ready", "login", "chatmsg", "join"}) {}

  Parsed parse(const std::string& text) {
    // The length goes along separately, so a NUL inside the text reaches the parser instead of
    // ending it.
    return Parsed(parser.parseCommand(text.data(), static_cast<int>(text.size())));
  }

  CommandParser parser;
};

TEST(CommandNames, TheBundleTableReadsBothWays) {
  engine::FileUtils::getInstance().reset();
  engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
  CommandParser* shared = CommandParser::getInstance();
  EXPECT_EQ(shared, CommandParser::getInstance());
  EXPECT_EQ(shared->getName("login"), 34);
  EXPECT_EQ(shared->getName("key"), 0);
  EXPECT_EQ(shared->getName("quickreg"), 146);
  // An unknown name gives 0, which is also the real id of "key", so the number alone cannot tell
  // the two apart.
  EXPECT_EQ(shared->getName("no-such-command"), 0);
  EXPECT_EQ(shared->getName(34), "login");
  EXPECT_EQ(shared->getName(150), "json");
  EXPECT_EQ(shared->getName(100000), "key");  // unknown ids write as id 0
  EXPECT_EQ(shared->getName(-1), "key");
  Packet login(34);
  EXPECT_EQ(shared->packCommand(&login), "<cmd name=\"login\" />");
}

TEST(CommandNames, AMissingTableReadsEverythingAsZeroAndWritesEmptyNames) {
  engine::FileUtils::getInstance().reset();
  test::TempDir empty;
  engine::FileUtils::getInstance().setResourceRoot(empty.path());
  CommandParser parser;
  EXPECT_EQ(parser.getName("login"), 0);
  // Unknown ids fall back to id 0, and in an empty table that has no name either, so the result is
  // an empty string.
  EXPECT_EQ(parser.getName(0), "");
  EXPECT_EQ(parser.getName(34), "");
  Packet packet(34);
  EXPECT_EQ(parser.packCommand(&packet), "<cmd name=\"\" />");
}

// Reading takes the later position while writing uses any position as it is, so a packet written
// with id 0 would read back as id 2.
TEST(CommandNames, ADuplicateNameMapsToItsLastIndex) {
  CommandParser parser({"a", "b", "a"});
  EXPECT_EQ(parser.getName("a"), 2);
  EXPECT_EQ(parser.getName(0), "a");
  EXPECT_EQ(parser.getName(2), "a");
}

TEST_F(Commands, PackWritesTheNameThenSortedAttributes) {
  Packet bare(2);
  EXPECT_EQ(parser.packCommand(&bare), "<cmd name=\"login\" />");
  Packet packet(3);
  packet.add("to", "an");
  packet.add("msg", "hi");
  packet.add("b", 7);
  // Added as to, msg, b but written in key order, which lets the whole text be compared.
  EXPECT_EQ(parser.packCommand(&packet), "<cmd name=\"chatmsg\" b=\"7\" msg=\"hi\" to=\"an\" />");
  Packet unknown(77);
  EXPECT_EQ(parser.packCommand(&unknown), "<cmd name=\"key\" />");
}

// Written raw, the sixth value would close the element and open a second one, leaving two roots
// that the parser refuses. Raw line breaks and tabs in an attribute would read back as spaces
// under the XML rules.
TEST_F(Commands, HostileValuesComeBackUnchangedAsOneAttributeOfOneCommand) {
  const std::string values[] = {
      "say \"hi\"",
      "a < b > c",
      "fish & chips &amp; &#x41;",
      "it's",
      "line one\nline two\r\n\tend",
      "\" /><cmd name=\"login\" user=\"admin",
      "' x='1",
      "Tiến lên miền Nam ♠♥",
      "]]><!-- -->",
      "",
  };
  for (const std::string& value : values) {
    Packet packet(3);
    packet.add("msg", value);
    const std::string text = parser.packCommand(&packet);
    Parsed back = parse(text);
    ASSERT_NE(back.packet, nullptr) << text;
    EXPECT_EQ(back->getName(), 3) << text;
    EXPECT_EQ(back->getChildCount(), 0) << text;
    EXPECT_EQ(back->getAttrs().size(), 1u) << text;
    // The default tells an attribute that is present but empty from one that is absent.
    EXPECT_EQ(back->getString("msg", "<missing>"), value) << text;
  }
}

TEST_F(Commands, ValuesWithoutAnXmlFormBecomeReplacementCharacters) {
  // Each byte that fits no valid sequence is replaced by itself: ED A0 80 gives three
  // replacements, and a lone C3 gives one while the space after it stays. EF BF BE is one
  // well-formed sequence, so it gives one.
  const struct {
    std::string value;
    std::string expected;
  } cases[] = {
      {std::string("a\0b", 3), "a\uFFFDb"},
      {"bell\x07", "bell\uFFFD"},
      {"\x1b[31m", "\uFFFD[31m"},
      {"bad \xC3 utf8", "bad \uFFFD utf8"},
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xEF\xBF\xBE", "\uFFFD"},              // U+FFFE is not an XML character
  };
  for (const auto& item : cases) {
    Packet packet(3);
    packet.add("msg", item.value);
    Parsed back = parse(parser.packCommand(&packet));
    ASSERT_NE(back.packet, nullptr);
    EXPECT_EQ(back->getString("msg", "<missing>"), item.expected);
  }
}

TEST_F(Commands, KeysThatAreNotNamesAreLeftOut) {
  Packet packet(2);
  packet.add("user", "an");
  // "name" is refused because the element already carries its command there, and a repeated
  // attribute would make the text unreadable.
  for (const char* key : {"", "a b", "x=\"1\" y", "1st", "a>b", "name", "ns:key", "ké", "-x"}) {
    packet.add(key, "evil");
  }
  packet.add("ok_key-2.b", "fine");
  const std::string text = parser.packCommand(&packet);
  EXPECT_EQ(text, "<cmd name=\"login\" ok_key-2.b=\"fine\" user=\"an\" />");
  Parsed back = parse(text);
  ASSERT_NE(back.packet, nullptr);
  EXPECT_EQ(back->getName(), 2);
}

TEST_F(Commands, ReadingSetsNameDelayAndTheOtherAttributes) {
  Parsed packet = parse("<cmd name=\"join\" delay=\"300\" table=\"12\" />");
  ASSERT_NE(packet.packet, nullptr);
  EXPECT_EQ(packet->getName(), 4);
  // The attribute is in milliseconds and the packet holds seconds. Name and delay are taken out of
  // the attributes, so only "table" is left to count.
  EXPECT_FLOAT_EQ(packet->getDelay(), 0.3f);
  EXPECT_EQ(packet->getAttrs().size(), 1u);
  EXPECT_EQ(packet->getInt("table", 0), 12);

  // The leading digits count, so "12abc" is 12 ms; no digits give 0, and a number too large stops
  // at 2147483647 ms.
  const struct {
    const char* text;
    float delay;
  } delays[] = {
      {"<cmd delay=\"-20\"/>", -0.02f},
      {"<cmd delay=\"12abc\"/>", 0.012f},
      {"<cmd delay=\"abc\"/>", 0},
      {"<cmd delay=\"99999999999999\"/>", 2147483.647f},
  };
  for (const auto& item : delays) {
    Parsed parsed = parse(item.text);
    ASSERT_NE(parsed.packet, nullptr) << item.text;
    EXPECT_FLOAT_EQ(parsed->getDelay(), item.delay) << item.text;
  }
  Parsed unknown = parse("<cmd name=\"nope\"/>");
  EXPECT_EQ(unknown->getName(), 0);
  Parsed nameless = parse("<cmd a=\"1\"/>");
  // No name at all leaves -1, while a name missing from the table reads as 0.
  EXPECT_EQ(nameless->getName(), -1);
}

TEST_F(Commands, NestingIsFlattenedInDocumentOrder) {
  const int before = engine::Object::liveCount();
  {
    Parsed root = parse(
        "<batch><cmd name=\"login\"><inner name=\"ready\"><deep name=\"join\"/></inner></cmd>"
        "text is ignored</batch>");
    ASSERT_NE(root.packet, nullptr);
    EXPECT_EQ(root->getName(), -1);
    ASSERT_EQ(root->getChildCount(), 3);
    EXPECT_EQ(root->getChildren()[0]->getName(), 2);
    EXPECT_EQ(root->getChildren()[1]->getName(), 1);
    EXPECT_EQ(root->getChildren()[2]->getName(), 4);
    for (Packet* child : root->getChildren()) {
      // The root holds the only reference to each child, so releasing the root frees them all.
      EXPECT_EQ(child->referenceCount(), 1);
      EXPECT_EQ(child->getChildCount(), 0);
    }
  }
  EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST_F(Commands, TextsThatAreNotOneWellFormedDocumentGiveNothing) {
  // Several texts fail only after an element has been read, such as the one with two roots, so the
  // count also covers trees given up halfway.
  const int before = engine::Object::liveCount();
  const std::string texts[] = {
      "",
      "   ",
      "just text",
      "<cmd name=\"login\"",
      "<cmd name=\"login\" /><cmd name=\"ready\" />",  // two roots
      "<a><b></a></b>",
      "<cmd name=\"login\" name=\"ready\" />",  // repeated attribute
      "<cmd a=\"1\" a=\"2\"/>",
      "<cmd a=\"x&bogus;\"/>",
      "<cmd a=\"<\"/>",
      std::string("<cmd a=\"1\"/>\0", 13),
      "<?xml version=\"1.0\"?><!DOCTYPE c [<!ENTITY e \"boom\">]><c a=\"&e;\"/>",
      "<!DOCTYPE c [<!ENTITY a \"1\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><c v=\"&b;\"/>",
      "<!DOCTYPE c SYSTEM \"file:///etc/passwd\"><c/><extra/>",
      "<cmd a=\"\xff\"/>",
  };
  for (const std::string& text : texts) {
    Parsed parsed = parse(text);
    EXPECT_EQ(parsed.packet, nullptr) << text;
  }
  EXPECT_EQ(engine::Object::liveCount(), before);
}

}  // namespace
