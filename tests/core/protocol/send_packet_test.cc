// The send side: frames written for the connection, and the disconnected cases.
#include "core/protocol/send_packet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/obj.h"
#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "core/protocol/command_parser.h"
#include "core/protocol/frame.h"
#include "core/protocol/frame_writer.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_manager.h"
#include "tests/support/wire_frames.h"

namespace {

using protocol::SendResult;

// A sent frame split into its parts.
struct Sent {
  int type;
  // The length as the header declares it, kept apart from the body so that a test can compare the
  // two.
  unsigned length;
  std::string body;
};

Sent split(const std::string& frame) {
  // A type of -1 marks a frame too short to have a header.
  Sent sent{-1, 0, ""};
  if (frame.size() < 5) return sent;
  // Read as unsigned, since a plain char may be signed and would make bytes above 0x7f negative.
  const auto* bytes = reinterpret_cast<const unsigned char*>(frame.data());
  sent.type = bytes[0];
  sent.length = protocol::readBig32(bytes + 1);
  sent.body = frame.substr(5);
  return sent;
}

// The same fake connection is the manager's main connection and the one passed to sendPacket, so
// starts, stops and sent frames all show up in one place.
class Send : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
    manager().setServer("127.0.0.1", "9");
    manager().setMainConnection(&connection);
    screen.attach(manager());
  }

  SuperManager& manager() { return env.manager(); }
  SendResult send(Packet* packet) {
    // The callback receives a packet that has to wait for the connection; cache holds a reference
    // to it.
    return protocol::sendPacket(packet, &connection, manager(),
                                [this](Packet* kept) { cache = kept; });
  }
  // The frame of the only send so far.
  Sent only() {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The next line therefore has to handle an empty list itself.
    EXPECT_EQ(connection.sent.size(), 1u);
    return connection.sent.empty() ? Sent{-1, 0, ""} : split(connection.sent.back());
  }

  test::ManagerEnv env;
  test::FakeConnection connection;
  test::RecordingScreen screen;
  test::FrameDriver frames{0.125f};
  engine::Ref<Packet> cache;
};

TEST_F(Send, ACommandIsAnEncipheredXmlLineUnderTheCurrentKey) {
  connection.connected = true;
  // The key comes in through the receive side, so this also shows that a send uses the key NetData
  // has stored.
  std::string key = test::frame(protocol::kFrameKey, test::sessionKey());
  ASSERT_EQ(manager().NetData(0, key.data(), static_cast<int>(key.size())),
            static_cast<int>(key.size()));
  Packet* packet = createPacket(33);
  packet->add("msg", "xin chào \"bạn\"");
  ASSERT_EQ(send(packet), SendResult::Sent);
  Sent sent = only();
  EXPECT_EQ(sent.type, 0);
  EXPECT_EQ(sent.length, sent.body.size());
  EXPECT_EQ(test::plaintextOf(manager(), sent.body),
            "<cmd name=\"chatmsg\" msg=\"xin chào &quot;bạn&quot;\" />");
  // The packet from createPacket belongs to the pool, which lets go of it in this step.
  frames.step();
}

TEST_F(Send, TheKeyRequestGoesOutUnderTheZeroKeyOfAFreshClient) {
  connection.connected = true;
  ASSERT_EQ(send(createPacket(0, protocol::kFrameKey)), SendResult::Sent);
  Sent sent = only();
  EXPECT_EQ(sent.type, 3);
  // A cipher without a key set matches a manager that has not received a key frame, so the request
  // can be read before any key has been agreed.
  TEA zero;
  EXPECT_EQ(test::plaintextOf(zero, sent.body), "<cmd name=\"key\" />");
  frames.step();
}

TEST_F(Send, JsonBodiesAreCompactJsonInABlock) {
  connection.connected = true;
  Packet* packet = createPacket(150, protocol::kFrameJson);
  auto* body = new Obj();
  body->add("type", 130);
  body->add("name", "a\"b");
  packet->setJson(body);
  // The packet holds its own reference to the body, so the creator's can go before the send.
  body->release();
  packet->add("ignored", "attributes are not sent with a JSON body");
  ASSERT_EQ(send(packet), SendResult::Sent);
  Sent sent = only();
  EXPECT_EQ(sent.type, 5);
  // Members keep the order in which they were added, unlike the sorted attributes of an XML
  // command.
  EXPECT_EQ(test::plaintextOf(manager(), sent.body), "{\"type\":130,\"name\":\"a\\\"b\"}");
  frames.step();
}

TEST_F(Send, BytePayloadsAreEncipheredOrSentAsTheyAre) {
  connection.connected = true;
  const struct {
    int length;
    bool encrypt;
    // The body length expected in the frame. Enciphered, the bytes are padded to a multiple of
    // eight behind a four-byte length: 9 becomes 16 + 4 = 20, and 1 becomes 8 + 4 = 12.
    // Unenciphered, the length stays as it is.
    unsigned body;
  } cases[] = {
      {8, true, 12}, {9, true, 20}, {1, true, 12}, {9, false, 9}, {1, false, 1},
  };
  for (const auto& item : cases) {
    connection.sent.clear();
    Packet* packet = createPacket(0, protocol::kFrameResource);
    std::string bytes(static_cast<size_t>(item.length), '\x07');
    packet->setBytes(bytes.data(), item.length);
    packet->setEncrypt(item.encrypt);
    ASSERT_EQ(send(packet), SendResult::Sent);
    Sent sent = only();
    EXPECT_EQ(sent.type, 1);
    EXPECT_EQ(sent.length, item.body) << item.length;
    EXPECT_EQ(sent.body.size(), item.body) << item.length;
    if (item.encrypt) {
      // The padding is gone again, because the block records the length of the text.
      EXPECT_EQ(test::plaintextOf(manager(), sent.body), bytes);
    } else {
      EXPECT_EQ(sent.body, bytes);
    }
  }
  frames.step();
}

// For enciphered bytes the padded size decides: 102,393 and 102,396 both round up to 102,400, and
// with the four length bytes that is too much. Plain bytes only add the five-byte header, so
// 511,995 fills 512,000 exactly.
TEST_F(Send, RequestsTooLargeForTheBuffersAreRefusedAndTheConnectionStays) {
  connection.connected = true;
  const struct {
    int length;
    bool encrypt;
    SendResult result;
  } cases[] = {
      {102392, true, SendResult::Sent},     // block of 102,396 bytes
      {102393, true, SendResult::Refused},  // padding takes it to 102,404
      {102396, true, SendResult::Refused},
      {511995, false, SendResult::Sent},  // frame of exactly 512,000 bytes
      {511996, false, SendResult::Refused},
      {2000000, false, SendResult::Refused},
  };
  for (const auto& item : cases) {
    connection.sent.clear();
    Packet* packet = createPacket(0, protocol::kFrameResource);
    std::string bytes(static_cast<size_t>(item.length), 'z');
    packet->setBytes(bytes.data(), item.length);
    packet->setEncrypt(item.encrypt);
    EXPECT_EQ(send(packet), item.result) << item.length;
    EXPECT_EQ(connection.sent.size(), item.result == SendResult::Sent ? 1u : 0u);
    if (!connection.sent.empty()) {
      EXPECT_EQ(connection.sent[0].size(),
                5u + (item.encrypt ? TEA::blockSize(item.length) : item.length));
    }
  }
  // A command whose text is over the body buffer.
  connection.sent.clear();
  Packet* chat = createPacket(33);
  chat->add("msg", std::string(200000, 'a'));
  EXPECT_EQ(send(chat), SendResult::Refused);
  EXPECT_TRUE(connection.sent.empty());
  // A refusal concerns this one packet: unlike a send dropped for want of a connection, it stops
  // nothing and queues no event.
  EXPECT_EQ(connection.stops, 0);
  EXPECT_EQ(manager().eventQueueSize(), 0u);
  frames.step();
}

TEST_F(Send, WhileDisconnectedOnlyTheFourOpeningCommandsStartTheConnection) {
  for (int command : {34, 37, 74, 146}) {
    // Emptied so that the packet of the previous round cannot pass for this one.
    cache.reset();
    Packet* packet = createPacket(command);
    const int start = static_cast<int>(connection.starts.size());
    EXPECT_EQ(send(packet), SendResult::Opening) << command;
    EXPECT_EQ(cache.get(), packet) << command;
    // The fake does not switch to connecting by itself, so each command meets an idle connection
    // and starts it once.
    EXPECT_EQ(static_cast<int>(connection.starts.size()), start + 1) << command;
    EXPECT_TRUE(connection.sent.empty());
    // Opening also arms the watchdog at ten seconds.
    EXPECT_FLOAT_EQ(manager().getConnectWatchdog(), 10.0f);
  }
  EXPECT_EQ(connection.starts.back(), "127.0.0.1:9 id=0 buffer=1048576 delay=200");
  // The kept packet outlives its frame's pool.
  frames.step();
  EXPECT_EQ(cache->getName(), 146);
  EXPECT_EQ(manager().eventQueueSize(), 0u);
}

TEST_F(Send, OtherSendsWhileDisconnectedOrConnectingDropTheQueues) {
  const struct {
    bool connecting;
    int command;
  } cases[] = {
      {false, 33},  // a chat line while idle
      {true, 33},   // ... and while connecting
      {true, 34},   // a login while a connection attempt runs
      {false, 0},   // the key request without a connection
  };
  for (const auto& item : cases) {
    connection.connecting = item.connecting;
    cache.reset();
    // Stands for whatever was pending. The drop has to clear it, so that only event 100002 is left
    // for the next step to deliver.
    manager().pushEvent(7, "queued before");
    const int stops = connection.stops;
    // Even a login is dropped and not kept while an attempt is running, so cache stays empty in
    // all four cases.
    EXPECT_EQ(send(createPacket(item.command)), SendResult::Dropped);
    EXPECT_EQ(cache.get(), nullptr);
    EXPECT_EQ(connection.stops, stops + 1);
    EXPECT_TRUE(connection.sent.empty());
    // Throws away what the screen has recorded up to here, leaving only this round's events to
    // compare.
    screen.take();
    frames.step();
    EXPECT_EQ(screen.take(), std::vector<std::string>{"event 100002 "});
  }
}

TEST_F(Send, AFailedSendIsReportedAndNothingElseHappens) {
  // The fake reports failure once it is no longer connected between the check and the send.
  struct Dropping : test::FakeConnection {
    // Passes the check before the send while the flag that the fake's own send looks at stays
    // unset.
    bool isConnected() const override { return true; }
  } dropping;
  EXPECT_EQ(protocol::sendPacket(createPacket(33), &dropping, manager(), nullptr),
            SendResult::Failed);
  // The attempt itself is recorded although it fails, and it is not repeated.
  EXPECT_EQ(dropping.sent.size(), 1u);
  EXPECT_EQ(dropping.stops, 0);
  EXPECT_EQ(manager().eventQueueSize(), 0u);
  frames.step();
}

TEST_F(Send, WithoutAConnectionObjectALoginStillOpensThroughTheManager) {
  Packet* packet = createPacket(34);
  // Only the argument is null; the manager still knows the connection registered in SetUp.
  EXPECT_EQ(
      protocol::sendPacket(packet, nullptr, manager(), [this](Packet* kept) { cache = kept; }),
      SendResult::Opening);
  EXPECT_EQ(cache.get(), packet);
  frames.step();
}

TEST(FrameWriter, ReusesItsBufferAndWritesTheTypeByteAsGiven) {
  CommandParser parser({"key", "hello"});
  TEA cipher;
  protocol::FrameWriter writer;
  Packet first(1);
  first.setType(7);
  // The returned size includes the five header bytes, so the body starts at offset 5.
  const int size = writer.write(first, cipher, parser);
  ASSERT_GT(size, 5);
  // Copied out before the next write, which puts its frame into the same buffer.
  std::string frame(writer.data(), static_cast<size_t>(size));
  EXPECT_EQ(frame[0], 7);
  EXPECT_EQ(test::plaintextOf(cipher, frame.substr(5)), "<cmd name=\"hello\" />");
  const char* buffer = writer.data();
  Packet second(0);
  writer.write(second, cipher, parser);
  EXPECT_EQ(writer.data(), buffer);
}

}  // namespace
