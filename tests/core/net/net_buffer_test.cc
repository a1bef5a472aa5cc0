/*
 * Checks the bookkeeping of a fixed-size buffer that is filled at the end and consumed from the
 * front. changeLength() and changePosition() only move the counts; validateSize() is the step that
 * wins back consumed space.
 */
#include "core/net/net_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copies without a bounds check, so the bytes must fit into remain().
void write(NetBuffer& buffer, const std::string& bytes) {
  std::memcpy(buffer.getDataEnd(), bytes.data(), bytes.size());
  buffer.changeLength(static_cast<int>(bytes.size()));
}

std::string unread(NetBuffer& buffer) {
  return std::string(buffer.getDataFrom(), static_cast<size_t>(buffer.getDataLen()));
}

TEST(NetBuffer, ConsumingEverythingStartsAgainAtZero) {
  NetBuffer buffer(100);
  write(buffer, std::string(60, 'a'));
  buffer.changePosition(60);
  EXPECT_EQ(buffer.position(), 60);
  EXPECT_EQ(buffer.remain(), 40);
  // Until this call the 60 consumed bytes still take up room, although nothing is unread.
  buffer.validateSize();
  EXPECT_EQ(buffer.position(), 0);
  EXPECT_EQ(buffer.remain(), 100);
}

// What counts is where the unread bytes end, not how many there are: an end at 90 of 100 stays, 91
// moves, and a single byte ending at 50 stays.
TEST(NetBuffer, UnreadBytesMoveToTheFrontOnlyPastNinetyPercent) {
  struct Case {
    int written;
    int consumed;
    bool moves;
  };
  // Capacity 100: the unread bytes end at `written`.
  const Case cases[] = {{90, 10, false}, {91, 10, true}, {100, 99, true}, {50, 49, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    NetBuffer buffer(100);
    std::string bytes;
    for (int i = 0; i < c.written; ++i) bytes += static_cast<char>('0' + i % 10);
    write(buffer, bytes);
    buffer.changePosition(c.consumed);
    buffer.validateSize();
    EXPECT_EQ(buffer.position(), c.moves ? 0 : c.consumed);
    EXPECT_EQ(unread(buffer), bytes.substr(static_cast<size_t>(c.consumed)));
    EXPECT_EQ(buffer.remain(), 100 - buffer.position() - buffer.getDataLen());
  }
}

TEST(NetBuffer, AFullBufferHasNoRoomLeft) {
  NetBuffer buffer(8);
  write(buffer, "01234567");
  buffer.validateSize();
  EXPECT_EQ(buffer.remain(), 0);
  EXPECT_EQ(unread(buffer), "01234567");
}

TEST(NetBuffer, CountsStayInsideTheBuffer) {
  NetBuffer buffer(10);
  buffer.changeLength(25);
  EXPECT_EQ(buffer.getDataLen(), 10);
  buffer.changePosition(-3);
  EXPECT_EQ(buffer.position(), 0);
  buffer.changePosition(40);
  EXPECT_EQ(buffer.position(), 10);
  EXPECT_EQ(buffer.getDataLen(), 0);
  buffer.changeLength(-5);
  EXPECT_EQ(buffer.getDataLen(), 0);
  // A requested size of zero is raised to one.
  EXPECT_EQ(NetBuffer(0).capacity(), 1);
}

}  // namespace
