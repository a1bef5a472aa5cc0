/*
 * Exercises Packet and LocalEvent, the objects that carry a message's attributes, JSON body, raw
 * bytes and children. Attributes are kept as text and turned into numbers on reading, so the tests
 * add values in one form and read them back in another. The rest pins down ownership: objects are
 * reference counted, a setter takes its own reference, and the creator still has to give up the
 * one it was born with. Leaks show by comparing the live object count with a baseline taken at the
 * start of the test.
 */
#include "core/message/packet.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/json/obj.h"
#include "core/message/local_event.h"
#include "engine/base/object.h"

namespace {

// The two results differ just where the number leaves the int range, since each getter clamps to
// the limits of its own type.
struct IntCase {
  const char* text;
  long long asInt;
  long long asInt64;
};

// A value that is present but has no leading number reads as 0; the default 7 is for a missing
// attribute. Parsing is decimal and stops at the first foreign character, so "12x" gives 12 and
// "0x1F" gives 0. "2147483648" is one past INT_MAX: getInt clamps it to 2147483647, while getInt64
// returns it unchanged.
TEST(Packet, IntegerGettersReadTheLeadingNumberAndSaturate) {
  const IntCase cases[] = {
      {"12", 12, 12},
      {"12x", 12, 12},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-5", -5, -5},
      {"+7", 7, 7},
      {"  \t\n42", 42, 42},
      {"- 3", 0, 0},
      {"0x1F", 0, 0},
      {"2147483647", INT_MAX, INT_MAX},
      {"2147483648", INT_MAX, 2147483648LL},
      {"-2147483648", INT_MIN, INT_MIN},
      {"-2147483649", INT_MIN, -2147483649LL},
      {"9223372036854775807", INT_MAX, LLONG_MAX},
      {"9223372036854775808", INT_MAX, LLONG_MAX},
      {"-9223372036854775808", INT_MIN, LLONG_MIN},
      {"-99999999999999999999999", INT_MIN, LLONG_MIN},
      {"000000000000000000000000012", 12, 12},
  };
  for (const auto& c : cases) {
    Packet packet(1);
    packet.add("v", c.text);
    EXPECT_EQ(packet.getInt("v", 7), c.asInt) << '"' << c.text << '"';
    EXPECT_EQ(packet.getInt64("v", 7), c.asInt64) << '"' << c.text << '"';
  }
}

TEST(Packet, AttributesTakeDefaultsAndOverwrite) {
  Packet packet(34);
  EXPECT_EQ(packet.getName(), 34);
  EXPECT_EQ(packet.getInt("missing", 7), 7);
  EXPECT_EQ(packet.getInt64("missing", -8), -8);
  EXPECT_EQ(packet.getString("missing", "d"), "d");
  EXPECT_FALSE(packet.contain("n"));

  packet.add("n", -5);
  EXPECT_EQ(packet.getString("n", ""), "-5");
  // 9000000000 does not fit 32 bits, so this must reach an overload that keeps the full width.
  packet.add("n", 9000000000LL);
  EXPECT_EQ(packet.getString("n", ""), "9000000000");
  packet.add("n", "text");
  EXPECT_TRUE(packet.contain("n"));
  EXPECT_EQ(packet.getString("n", "d"), "text");
  // Three adds under the same key leave one entry: the last value wins, whatever type the earlier
  // ones had.
  EXPECT_EQ(packet.getAttrs().size(), 1u);
}

TEST(Packet, DefaultsOfANewPacket) {
  Packet packet;
  EXPECT_EQ(packet.getName(), -1);
  EXPECT_EQ(packet.getType(), 0);
  EXPECT_TRUE(packet.getEncrypt());
  EXPECT_EQ(packet.getJson(), nullptr);
  EXPECT_EQ(packet.getRef(), nullptr);
  EXPECT_EQ(packet.getBytes(), nullptr);
  EXPECT_EQ(packet.getBytesLen(), 0);
  EXPECT_EQ(packet.getChildCount(), 0);
  EXPECT_EQ(packet.getDelay(), 0);
  EXPECT_EQ(packet.referenceCount(), 1);
}

TEST(Packet, MergeCopiesAttributesAndMapMembers) {
  Packet target(1);
  target.add("a", "1");
  target.add("b", "old");
  Packet source(2);
  source.add("b", "new");
  source.add("c", "3");
  target.merge(&source);
  EXPECT_EQ(target.getString("a"), "1");
  EXPECT_EQ(target.getString("b"), "new");
  EXPECT_EQ(target.getString("c"), "3");

  // Here the packet is both source and target, so walking the source while writing the target must
  // neither lose nor duplicate the entries a, b and c.
  target.merge(&target);
  EXPECT_EQ(target.getAttrs().size(), 3u);
  EXPECT_EQ(target.getString("b"), "new");

  // Members turn into text by kind: the integer keeps all its digits, the fraction gets six
  // decimals, and the list becomes an empty string. The list attribute does exist, which is why
  // the default "x" is not returned for it.
  Obj* map = Obj::parse(R"({"money":12345678901,"name":"An","rate":1.5,"list":[1]})");
  target.merge(map);
  EXPECT_EQ(target.getString("money"), "12345678901");
  EXPECT_EQ(target.getInt64("money"), 12345678901LL);
  EXPECT_EQ(target.getString("name"), "An");
  EXPECT_EQ(target.getString("rate"), "1.500000");
  EXPECT_EQ(target.getString("list", "x"), "");
  map->release();

  Obj* array = Obj::parse("[1,2]");
  size_t before = target.getAttrs().size();
  target.merge(array);
  // A bare nullptr would fit both pointer overloads, so the casts pick one each. Null sources,
  // like the array without member names above, add nothing.
  target.merge(static_cast<const Obj*>(nullptr));
  target.merge(static_cast<const Packet*>(nullptr));
  EXPECT_EQ(target.getAttrs().size(), before);
  array->release();
}

// The delay is set in milliseconds but counted in seconds: 0.5 less 0.2 twice leaves 0.1, and the
// third step uses that up.
TEST(Packet, DelayCountsDownFromMilliseconds) {
  Packet packet(1);
  packet.setDelay(500);
  EXPECT_FLOAT_EQ(packet.getDelay(), 0.5f);
  EXPECT_FALSE(packet.canProcess(0.2f));
  EXPECT_FALSE(packet.canProcess(0.2f));
  EXPECT_TRUE(packet.canProcess(0.2f));

  Packet immediate(2);
  EXPECT_TRUE(immediate.canProcess(0));

  // However long a delay the server gives, a packet waits a minute at most.
  for (int milliseconds : {60000, 60001, 3600000, INT_MAX}) {
    Packet server(3);
    server.setDelay(milliseconds);
    // getDelay still reports the full value, for example 3600 seconds for 3600000; the limit shows
    // in canProcess alone. 59.875 and 0.125 add up to exactly 60 in binary floating point, so
    // rounding cannot blur the boundary.
    EXPECT_FLOAT_EQ(server.getDelay(), static_cast<float>(milliseconds) / 1000.0f);
    EXPECT_FALSE(server.canProcess(59.875f)) << milliseconds;
    EXPECT_TRUE(server.canProcess(0.125f)) << milliseconds;
  }
}

TEST(Packet, ChildrenAreReleasedWithTheirParent) {
  int baseline = engine::Object::liveCount();
  auto* parent = new Packet(-1);
  auto* kept = new Packet(1);
  auto* dropped = new Packet(2);
  parent->addChildren(kept);
  parent->addChildren(dropped);
  // Adding a packet to itself would make a reference cycle that keeps it alive, so this is
  // ignored, as is null; the count stays at 2.
  parent->addChildren(parent);
  parent->addChildren(nullptr);
  EXPECT_EQ(parent->getChildCount(), 2);
  EXPECT_EQ(kept->referenceCount(), 2);

  dropped->minusOne();  // the creator's reference goes to the parent
  EXPECT_EQ(dropped->referenceCount(), 1);

  // Destroying the parent drops one reference from each child. The dropped packet had no other and
  // goes too; the kept one lives on through its creator's reference, hence baseline + 1.
  parent->release();
  EXPECT_EQ(kept->referenceCount(), 1);
  EXPECT_EQ(engine::Object::liveCount(), baseline + 1);
  kept->release();
  EXPECT_EQ(engine::Object::liveCount(), baseline);
}

TEST(Packet, MinusOneNeverDestroys) {
  auto* packet = new Packet(1);
  // At a count of 1 this leaves the object alone, so release is still needed to destroy it.
  packet->minusOne();
  EXPECT_EQ(packet->referenceCount(), 1);
  packet->release();
}

TEST(Packet, JsonBodyAndRefFollowTheRetainRule) {
  int baseline = engine::Object::liveCount();
  {
    // The packet lives in an inner scope so that its destructor has given back the body and the
    // attached object before the final count.
    Packet packet(150);
    Obj* body = Obj::parse(R"({"type":130})");
    packet.setJson(body);
    EXPECT_EQ(body->referenceCount(), 2);
    // Setting the same body again must neither add a second reference nor free the body in
    // between.
    packet.setJson(body);
    EXPECT_EQ(body->referenceCount(), 2);
    packet.setJson(nullptr);
    EXPECT_EQ(body->referenceCount(), 1);
    packet.setJson(body);
    body->release();

    auto* attached = new LocalEvent(1, "x");
    packet.setRef(attached);
    packet.setRef(attached);
    EXPECT_EQ(attached->referenceCount(), 2);
    attached->release();
  }
  EXPECT_EQ(engine::Object::liveCount(), baseline);
}

TEST(Packet, FromJsonParsesOrLeavesANoneBody) {
  Packet packet(150);
  const std::string text = R"({"type":5,"ec":0}trailing)";
  // The length passed is 17, up to and including the brace, so the parser must go by the length
  // and not run on into "trailing".
  packet.fromJson(text.data(), static_cast<int>(text.find('}') + 1));
  ASSERT_NE(packet.getJson(), nullptr);
  EXPECT_EQ(packet.getJson()->getInt("type", 0), 5);
  EXPECT_EQ(packet.getJson()->referenceCount(), 1);

  const char* cases[] = {"", "{", "not json", R"({"a":})"};
  for (const char* bad : cases) {
    packet.fromJson(bad, static_cast<int>(std::char_traits<char>::length(bad)));
    ASSERT_NE(packet.getJson(), nullptr) << bad;
    // A failed parse replaces the earlier body with a None object instead of null, so the good
    // body from above does not linger.
    EXPECT_EQ(packet.getJson()->getType(), Obj::ObjType::None) << bad;
  }
  packet.fromJson(nullptr, 10);
  EXPECT_EQ(packet.getJson()->getType(), Obj::ObjType::None);
  packet.fromJson(text.data(), -1);
  EXPECT_EQ(packet.getJson()->getType(), Obj::ObjType::None);
}

TEST(Packet, BytesAreCopiedAndReplaced) {
  Packet packet(0);
  char data[] = {'a', '\0', 'b'};
  packet.setBytes(data, 3);
  // Changing the source afterwards shows that the packet holds its own copy. The zero byte inside
  // shows that the length decides the extent, not a terminator.
  data[0] = 'z';
  ASSERT_EQ(packet.getBytesLen(), 3);
  EXPECT_EQ(std::string(packet.getBytes(), 3), std::string("a\0b", 3));
  packet.setBytes("xy", 2);
  EXPECT_EQ(std::string(packet.getBytes(), 2), "xy");
  packet.setBytes("xy", -4);
  EXPECT_EQ(packet.getBytesLen(), 0);
  EXPECT_EQ(packet.getBytes(), nullptr);
}

TEST(Packet, CreatePacketIsAutoreleased) {
  int baseline = engine::Object::liveCount();
  Packet* packet = createPacket(34, 5);
  EXPECT_EQ(packet->getName(), 34);
  EXPECT_EQ(packet->getType(), 5);
  packet->setEncrypt(false);
  EXPECT_FALSE(packet->getEncrypt());
  EXPECT_EQ(engine::Object::liveCount(), baseline + 1);
  // The pool owns the creator's reference, so the caller does not release the packet; it stays
  // valid until this drain.
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(engine::Object::liveCount(), baseline);
}

TEST(LocalEvent, TextAndTwoIntegerForms) {
  LocalEvent text(100000, "");
  EXPECT_EQ(text.code, 100000);
  EXPECT_EQ(text.value1, 0);
  EXPECT_EQ(text.value2, 0);
  LocalEvent pair(-12, 3, 4);
  EXPECT_EQ(pair.text, "");
  EXPECT_EQ(pair.value1, 3);
  EXPECT_EQ(pair.value2, 4);
}

}  // namespace
