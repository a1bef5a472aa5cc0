#include "core/data/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Base64, ReferenceVectorsBothWays) {
  struct Case {
    const char* bytes;
    const char* text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(entry::encodeBase64(c.bytes), c.text);
    EXPECT_EQ(entry::decodeBase64(c.text), c.bytes);
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  std::string text = entry::encodeBase64(bytes);
  EXPECT_EQ(
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
      std::string::npos);
  EXPECT_EQ(entry::decodeBase64(text), bytes);
  // "+" and "/" are the 62nd and 63rd digits.
  EXPECT_EQ(entry::encodeBase64("\xfb\xff"), "+/8=");
}

TEST(Base64, MalformedTextDecodesToEmpty) {
  const char* cases[] = {
      "Zg",              // unpadded
      "Zm9",             // length not a multiple of four
      "Zm 9v",           // white space
      "Zm9v\n",          // line break
      "Zm-v",            // URL-safe alphabet
      "Z===",            // three pads
      "====",            // nothing but pads
      "Zg==Zm9v",        // padding in the middle
      "Z=g=",            // a pad between digits
      "Zm9v\xc3\xa9==",  // bytes outside ASCII
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(entry::decodeBase64(text), "");
  }
  EXPECT_EQ(entry::decodeBase64(std::string("Zm\0v", 4)), "");
}

}  // namespace
