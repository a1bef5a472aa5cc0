/*
 * Checks the parser that turns property list XML into a tree of values, and the lenient way that
 * tree is read. One sample sheet covers the value kinds, and its truncated forms must fail as a
 * whole instead of giving a partial tree. Small malformed documents then pin down the structural
 * rules.
 */
#include "engine/resources/plist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::PlistValue;

// The root has three keys: frames, list and empty. The list mixes number, boolean, string and
// array so that positions and types can be checked together.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>a.png</key>
    <dict><key>frame</key><string>{{2,4},{30,40}}</string><key>rotated</key><true/></dict>
  </dict>
  <key>list</key>
  <array><integer>7</integer><real>-2.5</real><false/><string>x &amp; y</string><array/></array>
  <key>empty</key><string></string>
</dict>
</plist>)";

TEST(Plist, ReadsDictionariesArraysAndScalars) {
  auto root = engine::parsePlist(kSheet);
  ASSERT_TRUE(root);
  ASSERT_TRUE(root->isDict());
  EXPECT_EQ(root->size(), 3u);
  const PlistValue& frame = (*root)["frames"]["a.png"];
  EXPECT_EQ(frame["frame"].asString(), "{{2,4},{30,40}}");
  EXPECT_TRUE(frame["rotated"].asBool());
  const PlistValue& list = (*root)["list"];
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list.at(0).asInt(), 7);
  EXPECT_EQ(list.at(1).asNumber(), -2.5);
  // The default is true here, so a false result can only come from the element itself.
  EXPECT_FALSE(list.at(2).asBool(true));
  EXPECT_EQ(list.at(3).asString(), "x & y");
  EXPECT_TRUE(list.at(4).isArray());
  // An entry that is present but empty wins over the default.
  EXPECT_EQ((*root)["empty"].asString("d"), "");

  // Wrong types and missing entries give defaults, never a crash.
  EXPECT_TRUE((*root)["missing"]["deeper"].at(3).isNone());
  // An array is not a number, so the default comes back.
  EXPECT_EQ(list.asInt(9), 9);
  EXPECT_EQ(list.at(99).asString("none"), "none");
  EXPECT_EQ(PlistValue::makeString("12.5").asNumber(), 12.5);
  EXPECT_EQ(PlistValue::makeString("abc").asInt(4), 4);
  // 1e300 does not fit an int, so the default is returned instead of a converted value.
  EXPECT_EQ(PlistValue::makeNumber(1e300).asInt(3), 3);
}

TEST(Plist, BrokenInputGivesNothing) {
  std::string whole = kSheet;
  // Cuts start at the plist element, so the first one leaves only the XML prolog.
  size_t body = whole.find("<plist");
  // Every cut inside the document fails; the whole succeeds.
  for (size_t length = body; length < whole.size(); length += 7) {
    EXPECT_FALSE(engine::parsePlist(whole.substr(0, length))) << length;
  }
  struct Case {
    const char* label;
    std::string xml;
  };
  // The 70 arrays are properly closed, and neither an empty array nor a missing plist wrapper is
  // an error, which leaves depth as the reason for refusal.
  std::string deep;
  for (int i = 0; i < 70; ++i) deep += "<array>";
  for (int i = 0; i < 70; ++i) deep += "</array>";
  const Case cases[] = {
      {"value without key", "<plist><dict><string>v</string></dict></plist>"},
      {"key without value", "<plist><dict><key>k</key></dict></plist>"},
      {"two keys in a row", "<plist><dict><key>a</key><key>b</key><true/></dict></plist>"},
      {"key in an array", "<plist><array><key>a</key></array></plist>"},
      {"unknown element", "<plist><dict><key>a</key><blob/></dict></plist>"},
      {"element inside a string", "<plist><string>a<string>b</string></string></plist>"},
      {"two top values", "<plist><true/><false/></plist>"},
      {"nothing inside", "<plist></plist>"},
      {"nested too deep", deep},
      {"not xml", "\x89PNG\r\n\x1a\n garbage"},
  };
  for (const Case& c : cases) EXPECT_FALSE(engine::parsePlist(c.xml)) << c.label;
  // An empty dictionary counts as a top value, unlike the empty plist element in the table.
  EXPECT_TRUE(engine::parsePlist("<plist><dict/></plist>"));
  EXPECT_TRUE(engine::parsePlist("<array><integer>1</integer></array>"));  // no plist wrapper
}

}  // namespace
