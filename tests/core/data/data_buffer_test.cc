/*
 * Pins down the byte format and limits of DataBuffer, a growable byte array with one position
 * shared by reads and writes. A put stores at the position and moves it on, so the tests rewind
 * with setPosition before they read the same items back in the same order. Numbers are
 * little-endian, and a string is a two-byte length followed by its bytes. A read that lacks bytes
 * gives 0 or an empty string and leaves the position at the end, so the reads after it come back
 * empty too.
 */
#include "core/data/data_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using Ptr = engine::Ref<DataBuffer>;

Ptr buffer(int capacity) {
  return Ptr::adopt(new DataBuffer(capacity));
}

// Only the bytes before the position count as written; the capacity may be larger, as after a
// growth by a quarter.
std::vector<unsigned char> written(const DataBuffer& b) {
  return {b.data(), b.data() + b.getPosition()};
}

TEST(DataBuffer, WritesLittleEndianBytes) {
  auto b = buffer(0);
  b->putShort(0x1234);
  b->putInt(1);
  b->putInt(-2);
  b->putShort(-1);
  b->putString("");
  b->putString("hé");
  // The last five bytes are the length 3 and its text: é takes two bytes in UTF-8, so the length
  // counts bytes, not characters.
  EXPECT_EQ(written(*b),
            (std::vector<unsigned char>{0x34, 0x12, 0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,
                                        0xFF, 0xFF, 0x00, 0x00, 0x03, 0x00, 'h', 0xC3, 0xA9}));
}

TEST(DataBuffer, RoundTripsBoundaryValues) {
  auto b = buffer(1);
  const int16_t shorts[] = {0, 1, -1, 127, 128, 255, 256, 32767, -32768};
  // The smallest int is written as a subtraction because the literal 2147483648 does not fit an
  // int.
  const int32_t ints[] = {0, -1, 65535, 65536, 2147483647, -2147483647 - 1};
  const std::string texts[] = {"", "a", std::string(255, 'x'), std::string(256, 'y'),
                               std::string(DataBuffer::kMaxString, 'z')};
  for (int16_t s : shorts) b->putShort(s);
  for (int32_t i : ints) b->putInt(i);
  for (const auto& t : texts) b->putString(t);
  b->setPosition(0);
  for (int16_t s : shorts) EXPECT_EQ(b->getShort(), s);
  for (int32_t i : ints) EXPECT_EQ(b->getInt(), i);
  for (const auto& t : texts) EXPECT_EQ(b->getString(), t);
}

TEST(DataBuffer, GrowsByAQuarterOrToWhatTheWriteNeeds) {
  auto b = buffer(4);
  b->setPosition(3);
  b->putShort(7);  // needs 5 bytes: 4 * 1.25 = 5
  EXPECT_EQ(b->bufferLength(), 5);
  b->setPosition(4);
  b->putInt(7);  // needs 8 bytes, more than 5 * 1.25
  EXPECT_EQ(b->bufferLength(), 8);
  b->putInt(9);  // needs 12, 8 * 1.25 = 10
  EXPECT_EQ(b->bufferLength(), 12);
  b->putShort(1);  // needs 14, 12 * 1.25 = 15
  EXPECT_EQ(b->bufferLength(), 15);
  // The bytes before the position survive each growth.
  b->setPosition(4);
  EXPECT_EQ(b->getInt(), 7);
  EXPECT_EQ(b->getInt(), 9);
  EXPECT_EQ(b->getShort(), 1);
}

TEST(DataBuffer, PositionIsClampedToTheCapacity) {
  auto b = buffer(6);
  b->setPosition(-3);
  EXPECT_EQ(b->getPosition(), 0);
  b->setPosition(99);
  EXPECT_EQ(b->getPosition(), 6);
}

TEST(DataBuffer, ReadsPastTheEndGiveEmptyValuesAndStayAtTheEnd) {
  auto b = buffer(3);
  b->putShort(5);
  // The short moved the position to 2; the failed read moves it on to 3 instead of leaving the
  // last byte for a smaller read.
  EXPECT_EQ(b->getInt(), 0);  // 1 byte left, 4 wanted
  EXPECT_EQ(b->getPosition(), 3);
  EXPECT_EQ(b->getShort(), 0);
  EXPECT_EQ(b->getString(), "");
  EXPECT_EQ(b->getPosition(), 3);
}

TEST(DataBuffer, StringsWithANegativeOrOverlongLengthAreMissing) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"negative length", {0xFF, 0xFF, 'a', 'b'}},
      {"length past the end", {0x05, 0x00, 'a', 'b'}},
      {"half a length", {0x01}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = Ptr::adopt(new DataBuffer(c.bytes.data(), static_cast<int>(c.bytes.size()), true));
    // FF FF reads as the length -1, and 05 00 asks for 5 bytes where 2 are left.
    EXPECT_EQ(b->getString(), "");
    EXPECT_EQ(b->getPosition(), b->bufferLength());
  }
}

TEST(DataBuffer, EveryShorterPrefixReadsAsMissing) {
  auto whole = buffer(0);
  whole->putInt(0x01020304);
  whole->putString("xin chào");
  whole->putShort(-7);
  whole->putString("");
  whole->putString("end");
  const std::vector<unsigned char> bytes = written(*whole);

  // Reads the record: true only when every item came back whole.
  auto readAll = [](DataBuffer& b) {
    bool ok = b.getInt() == 0x01020304;
    // The read stands left of && so that it runs even after a mismatch; otherwise the position
    // checked at the end would stop short.
    ok = b.getString() == "xin chào" && ok;
    ok = b.getShort() == -7 && ok;
    ok = b.getString().empty() && ok;
    ok = b.getString() == "end" && ok;
    return ok && b.getPosition() == b.bufferLength();
  };
  for (size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    // Taken over, not copied, so the sanitizer sees any byte read past the prefix.
    auto* copy = new unsigned char[length];
    std::memcpy(copy, bytes.data(), length);
    auto b = Ptr::adopt(new DataBuffer(copy, static_cast<int>(length), false));
    EXPECT_FALSE(readAll(*b));
    EXPECT_EQ(b->getPosition(), static_cast<int>(length));
  }
  // The last argument asks for a copy here, since the vector owns these bytes; the prefixes above
  // pass false and give their array away.
  auto full = Ptr::adopt(new DataBuffer(const_cast<unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), true));
  EXPECT_TRUE(readAll(*full));
}

TEST(DataBuffer, OverlongStringsAreCutAtACharacterBoundary) {
  // "é" is two bytes; 16,384 of them pass the limit, and 32,767 would split the last one.
  std::string text;
  for (int i = 0; i < 16384; ++i) text += "é";
  auto b = buffer(0);
  ASSERT_TRUE(b->putString(text));
  b->putShort(42);
  b->setPosition(0);
  // The limit of 32,767 is odd, so 16,383 whole characters fit, which is 32,766 bytes.
  EXPECT_EQ(b->getString(), text.substr(0, 32766));
  // The 42 is found only if the stored length matches the cut text and not the full 32,768 bytes.
  EXPECT_EQ(b->getShort(), 42);

  auto ascii = buffer(0);
  ascii->putString(std::string(40000, 'a'));
  ascii->setPosition(0);
  EXPECT_EQ(ascii->getString().size(), 32767u);
}

TEST(DataBuffer, SavesTheWrittenBytesAndReadsThemBack) {
  test::TempDir dir;
  auto b = buffer(64);
  b->putInt(123456);
  b->putString("chat");
  ASSERT_TRUE(b->save(dir.file("store.dat")));

  auto loaded = Ptr::adopt(new DataBuffer(dir.file("store.dat")));
  // Four bytes of int, two of string length and four of text.
  EXPECT_EQ(loaded->bufferLength(), 10);  // the position, not the capacity
  EXPECT_EQ(loaded->getInt(), 123456);
  EXPECT_EQ(loaded->getString(), "chat");
}

TEST(DataBuffer, MissingFileHasLengthZero) {
  test::TempDir dir;
  auto b = Ptr::adopt(new DataBuffer(dir.file("absent.dat")));
  EXPECT_EQ(b->bufferLength(), 0);
  EXPECT_EQ(b->getInt(), 0);
  EXPECT_EQ(b->getString(), "");
  EXPECT_EQ(b->getPosition(), 0);
  // A buffer with nothing in it still takes writes.
  EXPECT_TRUE(b->putShort(3));
  EXPECT_EQ(b->bufferLength(), 2);
}

}  // namespace
