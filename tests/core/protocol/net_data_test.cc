// The receive side: SuperManager::NetData over frames built as the server builds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/cache/storage.h"
#include "core/data/files.h"
#include "core/json/obj.h"
#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "core/protocol/frame.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_manager.h"
#include "tests/support/wire_frames.h"

namespace {

// The position of "login" in the bundle's command table, which SetUp makes the resource root.
constexpr int kLogin = 34;

// Bytes go into NetData as connection 0, the resulting packets wait in the manager's queue, and
// each step of the frame driver hands one to the screen, whose callback collects it in received.
class NetData : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
    // The Ref keeps the packet alive after the frame that delivered it, so tests can look at it
    // later.
    screen.onPacket = [this](Packet* packet) { received.emplace_back(packet); };
    screen.attach(manager());
  }

  SuperManager& manager() { return env.manager(); }

  // Taken by value, so NetData gets a writable buffer and the caller's frame stays as it was. The
  // result is the number of bytes used, 0 to wait for more, or -1 to end the connection.
  int feed(std::string bytes) {
    return manager().NetData(0, bytes.data(), static_cast<int>(bytes.size()));
  }
  // Feeds one whole frame, which must be consumed exactly.
  void feedFrame(const std::string& frame) {
    // A fatal failure leaves only this helper; the calling test runs on to its own checks.
    ASSERT_EQ(feed(frame), static_cast<int>(frame.size()));
  }
  std::string xmlFrame(const std::string& text) {
    // The block is enciphered under the key the manager has at this moment, so a frame meant for a
    // new key must be built after the key frame has been fed.
    return test::frame(protocol::kFrameXml, test::block(manager(), text));
  }
  // Every queued packet, handed out one per frame.
  std::vector<engine::Ref<Packet>> drain() {
    // The vector was moved from by the previous call and its content is not guaranteed, so it is
    // emptied before it collects again.
    received.clear();
    // The bound turns a queue that never empties into a failed check instead of a hang.
    for (int i = 0; i < 1000 && manager().packetQueueSize() > 0; ++i) frames.step();
    frames.step();  // the last one leaves the held slot
    // A member is not moved on return by itself; without the move the vector would be copied and
    // received would keep a second reference to each packet.
    return std::move(received);
  }

  // Declared first and so destroyed last, after the screen attached to its manager and the packets
  // collected from it.
  test::ManagerEnv env;
  test::RecordingScreen screen;
  test::FrameDriver frames{0.125f};
  std::vector<engine::Ref<Packet>> received;
};

// A header is the type byte and a big-endian 32-bit length, so a whole frame takes 5 + length
// bytes. The receive buffer holds 1,048,576 bytes: a length of 1,048,571 just fits and is worth
// waiting for, while one more could never be completed and gives -1 at once.
TEST(FrameSize, HeadersTellCompleteIncompleteAndImpossibleFrames) {
  const struct {
    std::string bytes;
    int expected;
  } cases[] = {
      {"", 0},
      {std::string(4, '\0'), 0},           // four bytes are never a frame
      {test::header(0, 0), 5},             // an empty body
      {test::header(0, 3) + "ab", 0},      // one byte short
      {test::header(0, 3) + "abc", 8},     // exact
      {test::header(0, 3) + "abcdef", 8},  // the next frame's bytes stay
      {test::header(1, 1048571), 0},       // fits the buffer exactly: wait
      {test::header(1, 1048572), -1},      // one byte over: never completes
      {test::header(5, 0x80000000u), -1},  // top bit set
      {test::header(5, 0xffffffffu), -1},
  };
  for (const auto& item : cases) {
    EXPECT_EQ(protocol::isPacket(item.bytes.data(), static_cast<int>(item.bytes.size())),
              item.expected)
        << item.bytes.size() << " bytes";
  }
}

// The client offers the same bytes again once more have arrived, so a call that returns 0 must
// leave nothing behind, or the frame would take effect twice.
TEST_F(NetData, EveryShorterPrefixWaitsAndTheWholeFrameIsConsumed) {
  const std::string frames[] = {
      xmlFrame("<cmd name=\"login\" code=\"0\" />"),
      test::frame(protocol::kFrameJson, test::block(manager(), "{\"type\":130}")),
      test::frame(protocol::kFrameNotify, "server going down"),
      test::frame(protocol::kFrameResource, test::resourceRecord("3", "avatar", "png")),
      test::frame(protocol::kFrameXml, test::block(manager(), "")),
  };
  for (const std::string& frame : frames) {
    // Packets of the earlier frames stay queued through the loop, so each prefix is compared with
    // the count before its own frame.
    const size_t queued = manager().packetQueueSize();
    for (size_t length = 0; length < frame.size(); ++length) {
      // A copy of its own for each length, so that the rest of the frame does not lie behind the
      // prefix in memory.
      std::string prefix = frame.substr(0, length);
      ASSERT_EQ(manager().NetData(0, prefix.data(), static_cast<int>(length)), 0) << length;
      ASSERT_EQ(manager().packetQueueSize(), queued) << length;
    }
    feedFrame(frame);
  }
  // The empty XML command holds no element: four packets.
  EXPECT_EQ(manager().packetQueueSize(), 4u);
}

TEST_F(NetData, TwoFramesInOneReadAreConsumedOneCallEach) {
  const std::string first = xmlFrame("<cmd name=\"login\" />");
  const std::string second = test::frame(protocol::kFrameNotify, "hello");
  std::string both = first + second;
  // Both frames are on offer, yet only the length of the first comes back; the caller moves on by
  // that much and calls again.
  ASSERT_EQ(manager().NetData(0, both.data(), static_cast<int>(both.size())),
            static_cast<int>(first.size()));
  EXPECT_EQ(manager().packetQueueSize(), 1u);
  std::string rest = both.substr(first.size());
  ASSERT_EQ(manager().NetData(0, rest.data(), static_cast<int>(rest.size())),
            static_cast<int>(second.size()));
  auto packets = drain();
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0]->getName(), kLogin);
  EXPECT_EQ(packets[0]->getType(), 0);
  // A notice carries no command, so its name stays -1 and its text arrives as the attribute
  // "message".
  EXPECT_EQ(packets[1]->getName(), -1);
  EXPECT_EQ(packets[1]->getType(), 2);
  EXPECT_EQ(packets[1]->getString("message"), "hello");
}

TEST_F(NetData, AKeyFrameSetsTheKeyAndQueuesAnEmptyPacketOfItsType) {
  const std::string key = test::sessionKey();
  feedFrame(test::frame(protocol::kFrameKey, key + "trailing bytes are ignored"));
  // The first 16 bytes of the body become four words; the bytes after them do not count.
  EXPECT_EQ(manager().keyWords()[0], 0x13121110u);
  EXPECT_EQ(manager().keyWords()[3], 0x1f1e1d1cu);
  // Types 4 and above 5 are key frames too.
  std::string other = key;
  // The first byte is the lowest one of the first word, so 0x13121110 turns into 0x13121155.
  other[0] = 0x55;
  feedFrame(test::frame(4, other));
  EXPECT_EQ(manager().keyWords()[0], 0x13121155u);
  feedFrame(test::frame(200, key));
  EXPECT_EQ(manager().keyWords()[0], 0x13121110u);

  auto packets = drain();
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[0]->getName(), -1);
  EXPECT_EQ(packets[0]->getType(), 3);
  EXPECT_TRUE(packets[0]->getAttrs().empty());
  EXPECT_EQ(packets[1]->getType(), 4);
  // The packet keeps the type as a signed char, so 200 reads back as 200 - 256 = -56.
  EXPECT_EQ(packets[2]->getType(), static_cast<signed char>(200));

  // Later blocks are read under the new key.
  feedFrame(xmlFrame("<cmd name=\"login\" />"));
  packets = drain();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0]->getName(), kLogin);
}

// A key needs 16 bytes. With 15 or none the call gives -1, and the words must be exactly the old
// ones, not partly overwritten.
TEST_F(NetData, AShortKeyFrameEndsTheConnectionAndKeepsTheKey) {
  feedFrame(test::frame(protocol::kFrameKey, test::sessionKey()));
  const auto before = manager().keyWords();
  EXPECT_EQ(feed(test::frame(protocol::kFrameKey, std::string(15, 'k'))), -1);
  EXPECT_EQ(feed(test::frame(protocol::kFrameKey, "")), -1);
  EXPECT_EQ(manager().keyWords(), before);
  EXPECT_EQ(manager().packetQueueSize(), 1u);  // the first key frame's only
}

TEST_F(NetData, AnImpossibleLengthEndsTheConnectionAsSoonAsTheHeaderIsThere) {
  // Five header bytes are enough to refuse: 1,048,572 + 5 is one byte more than the buffer holds.
  // The largest length that fits, two lines below, still waits.
  EXPECT_EQ(feed(test::header(protocol::kFrameXml, 1048572)), -1);
  EXPECT_EQ(feed(test::header(protocol::kFrameResource, 0x80000010u) + "abc"), -1);
  EXPECT_EQ(feed(test::header(protocol::kFrameResource, 1048571)), 0);
  EXPECT_EQ(manager().packetQueueSize(), 0u);
}

// The limit is 1,024 bytes and must be exceeded: 1,024 stays out of the storage and 1,025 goes in.
// Storing happens inside the NetData call, so avatar_2 is written before its folder is removed and
// avatar_3 finds no folder to go to.
TEST_F(NetData, ResourcesOverTheLimitAreStoredAndSmallerOnesAreNot) {
  Storage& storage = manager().getStorage();
  feedFrame(test::frame(protocol::kFrameResource,
                        test::resourceRecord("7", "avatar_1", std::string(1024, 'a'))));
  feedFrame(test::frame(protocol::kFrameResource,
                        test::resourceRecord("8", "avatar_2", std::string(1025, 'b'))));
  // A folder that cannot be written: the record still arrives, with an empty "url".
  ASSERT_TRUE(entry::removeFolder(storage.folder()));
  // Without its last character the path names the folder itself, so the plain file written next
  // takes its place and the folder cannot be made again.
  std::string folder = storage.folder().substr(0, storage.folder().size() - 1);
  ASSERT_TRUE(entry::writeFile(folder, "not a folder", 12));
  feedFrame(test::frame(protocol::kFrameResource,
                        test::resourceRecord("9", "avatar_3", std::string(2000, 'c'))));

  auto packets = drain();
  ASSERT_EQ(packets.size(), 3u);
  for (const auto& packet : packets) {
    EXPECT_EQ(packet->getName(), 56);
    EXPECT_EQ(packet->getType(), 1);
  }
  EXPECT_EQ(packets[0]->getString("version"), "7");
  EXPECT_EQ(packets[0]->getString("reskey"), "avatar_1");
  EXPECT_EQ(packets[0]->getString("mount"), "1024");
  // A record below the limit has no "url" at all, whereas one that could not be written has an
  // empty one.
  EXPECT_FALSE(packets[0]->contain("url"));
  EXPECT_EQ(packets[1]->getString("mount"), "1025");
  const int id = Storage::cacheId("avatar_2");
  EXPECT_EQ(packets[1]->getString("url", "<none>"), storage.fullPath(id));
  // Still answered although the folder has been removed by now.
  EXPECT_EQ(storage.getVersion(id), "8");
  EXPECT_EQ(packets[2]->getString("mount"), "2000");
  EXPECT_EQ(packets[2]->getString("url", "<none>"), "");
  // "-2" is the answer for an entry that is not stored, whether it was too small or could not be
  // written.
  EXPECT_EQ(storage.getVersion(Storage::cacheId("avatar_1")), "-2");
  EXPECT_EQ(storage.getVersion(Storage::cacheId("avatar_3")), "-2");
}

TEST_F(NetData, AStoredResourceHoldsExactlyTheRecordData) {
  std::string data(5000, '\0');
  // Since 7 is odd, the products run through all 256 byte values before they repeat, NUL and line
  // breaks among them, so any treatment of the data as text would show.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  feedFrame(test::frame(protocol::kFrameResource, test::resourceRecord("v2", "pic", data)));
  auto packets = drain();
  ASSERT_EQ(packets.size(), 1u);
  auto stored = engine::FileUtils::getInstance().getStringFromFile(packets[0]->getString("url"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(*stored, data);
}

TEST_F(NetData, ResourceRecordsWhoseLengthsRunPastTheFrameAreDropped) {
  // Ten bytes come first, then a two-byte length and the version, a two-byte length and the key,
  // and one filler byte before the data. Here that makes 10 + 2 + 2 + 2 + 3 + 1 = 20 bytes, so a
  // cut at 15 leaves one byte of the key's length and a cut at 19 loses only the filler.
  const std::string good = test::resourceRecord("12", "key", "");
  const std::string bodies[] = {
      "",
      std::string(11, 'x'),
      good.substr(0, 12) + "1",                 // version cut
      good.substr(0, 15),                       // key length cut
      good.substr(0, good.size() - 1),          // the filler byte missing
      std::string(10, 'x') + "\xff\xff" + "v",  // a version of 65,535 bytes
      std::string(10, 'x') + std::string("\0\0\xff\xff", 4) + "k",
  };
  for (const std::string& body : bodies) {
    std::string frame = test::frame(protocol::kFrameResource, body);
    // The frame is complete even though its record is not, so it is consumed in full and the
    // connection goes on.
    EXPECT_EQ(feed(frame), static_cast<int>(frame.size())) << body.size();
  }
  EXPECT_EQ(manager().packetQueueSize(), 0u);
  EXPECT_EQ(manager().getStorage().entryCount(), 0);
  // The uncut record passes without any data, so the cuts above fail for their lengths and not for
  // being empty.
  feedFrame(test::frame(protocol::kFrameResource, good));
  auto packets = drain();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0]->getString("version"), "12");
  EXPECT_EQ(packets[0]->getString("mount"), "0");
}

TEST_F(NetData, ABatchArrivesAsSeparatePacketsInDocumentOrder) {
  const int before = engine::Object::liveCount();
  feedFrame(
      xmlFrame("<batch ignored=\"1\"><cmd name=\"login\" delay=\"250\" code=\"0\"/>"
               "<cmd name=\"xet\" money=\"5\"/></batch>"));
  auto packets = drain();
  ASSERT_EQ(packets.size(), 2u);
  // The root has no packet of its own in the queue, and the first command stays first although it
  // carries a delay.
  EXPECT_EQ(packets[0]->getName(), kLogin);
  EXPECT_EQ(packets[0]->getType(), 0);
  EXPECT_EQ(packets[0]->getString("code"), "0");
  EXPECT_EQ(packets[1]->getName(), 52);
  EXPECT_EQ(packets[1]->getString("money"), "5");
  // These are the last references to the two packets; the count could not return to its start
  // while they are held.
  packets.clear();
  EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST_F(NetData, JsonRepliesBecomeCommand150) {
  feedFrame(
      test::frame(protocol::kFrameJson, test::block(manager(), "{\"type\":130,\"rows\":[1,2]}")));
  feedFrame(test::frame(protocol::kFrameJson, test::block(manager(), "{not json")));
  auto packets = drain();
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0]->getName(), 150);
  EXPECT_EQ(packets[0]->getType(), 5);
  ASSERT_NE(packets[0]->getJson(), nullptr);
  EXPECT_EQ(packets[0]->getJson()->getInt("type", 0), 130);
  // A text that does not parse still brings a reply with a body, so a receiver has to look at the
  // body's type and not for null.
  ASSERT_NE(packets[1]->getJson(), nullptr);
  EXPECT_EQ(packets[1]->getJson()->getType(), Obj::ObjType::None);
}

TEST_F(NetData, BadBlocksAreDroppedAndTheConnectionStays) {
  std::string partial = test::block(manager(), "<cmd name=\"login\"/>");
  partial += "abc";  // a partial block after whole ones is not deciphered and not needed
  // A body shorter than the four-byte length yields nothing, and neither does XML without a
  // complete element. A JSON block that can be deciphered yields a packet even when its text is
  // empty.
  const struct {
    int type;
    std::string body;
    size_t queued;
  } cases[] = {
      {protocol::kFrameXml, "", 0},
      {protocol::kFrameJson, "abc", 0},
      {protocol::kFrameXml, test::block(manager(), "no element here"), 0},
      {protocol::kFrameXml, test::block(manager(), "<cmd name=\"login\""), 0},
      {protocol::kFrameXml, partial, 1},
      {protocol::kFrameJson, test::block(manager(), ""), 1},  // an empty text: a None body
  };
  for (const auto& item : cases) {
    std::string frame = test::frame(item.type, item.body);
    EXPECT_EQ(feed(frame), static_cast<int>(frame.size()));
    EXPECT_EQ(manager().packetQueueSize(), item.queued) << item.body.size();
    // Empties the queue, so that each case counts from zero.
    drain();
  }
}

// Every shorter cut of a block (its frame length following the cut) is consumed and yields at
// most the plaintext that arrived, which here is never a whole text; the whole block succeeds.
TEST_F(NetData, EveryShorterCutOfABlockFailsCleanlyAndTheWholeOneSucceeds) {
  // The JSON has 27 bytes and the XML 34. The cipher works in blocks of eight, so the last block
  // holds only "3]}" of the one and "/>" of the other, and losing any byte of it leaves a text
  // without its end.
  const std::string json = "{\"type\":130,\"rows\":[1,2,3]}";
  const std::string xml = "<cmd name=\"login\" user=\"someone\"/>";
  for (int type : {protocol::kFrameJson, protocol::kFrameXml}) {
    const std::string whole = test::block(manager(), type == protocol::kFrameJson ? json : xml);
    // Runs from an empty body up to the whole block, whose success shows that the others fail
    // because of the cut.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << "type " << type << " cut " << cut);
      feedFrame(test::frame(type, whole.substr(0, cut)));
      auto packets = drain();
      if (cut == whole.size()) {
        ASSERT_EQ(packets.size(), 1u);
        if (type == protocol::kFrameJson) {
          EXPECT_EQ(packets[0]->getJson()->getInt("type", 0), 130);
        } else {
          EXPECT_EQ(packets[0]->getName(), kLogin);
          EXPECT_EQ(packets[0]->getString("user"), "someone");
        }
      } else if (type == protocol::kFrameJson && cut >= protocol::kBlockHeaderSize) {
        // A reply always arrives; the text cut short gives it an empty body.
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0]->getName(), 150);
        EXPECT_EQ(packets[0]->getJson()->getType(), Obj::ObjType::None);
      } else {
        EXPECT_TRUE(packets.empty());
      }
    }
  }
}

// With no padding in the last block, taking every deciphered byte gives exactly the text; filler
// bytes after the root would spoil the XML.
TEST_F(NetData, ADeclaredLengthPastTheDecipheredBytesIsTakenAsTheirCount) {
  // 24 bytes of text, a whole number of cipher blocks (XML allows the spaces after the root).
  const std::string text = "<cmd name=\"login\"/>     ";
  ASSERT_EQ(text.size() % 8, 0u);
  // One byte too many, one block too many, and values around the sign bit, which would turn
  // negative in a signed length.
  for (uint32_t declared : {24u + 1u, 24u + 8u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
    SCOPED_TRACE(declared);
    std::string body = test::block(manager(), text);
    // Overwrites the big-endian length in front of the cipher text: 25 becomes the bytes 0, 0, 0,
    // 25.
    for (int i = 0; i < 4; ++i) body[i] = static_cast<char>(declared >> (24 - 8 * i));
    feedFrame(test::frame(protocol::kFrameXml, body));
    auto packets = drain();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0]->getName(), kLogin);
  }
}

TEST_F(NetData, ANoticeKeepsEveryByteOfItsText) {
  // The length is given because the text has a NUL in its middle and ends in a byte that is not
  // UTF-8. A notice goes into its frame without a cipher block, so nothing has to be padded or
  // decoded.
  const std::string text("line\0two\xff", 9);
  feedFrame(test::frame(protocol::kFrameNotify, text));
  feedFrame(test::frame(protocol::kFrameNotify, ""));
  auto packets = drain();
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0]->getString("message"), text);
  EXPECT_EQ(packets[1]->getString("message", "<none>"), "");
}

}  // namespace
