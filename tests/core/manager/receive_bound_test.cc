// The bound of the received-packet queue, through SuperManager::NetData over frames built as the
// server builds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "core/net/net_event_code.h"
#include "core/protocol/frame.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_manager.h"
#include "tests/support/wire_frames.h"

namespace {

constexpr size_t kBound = SuperManager::kMaxQueuedPackets;

class ReceiveBound : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
    screen.attach(manager());
  }

  SuperManager& manager() { return env.manager(); }
  int feed(std::string frame) {
    return manager().NetData(0, frame.data(), static_cast<int>(frame.size()));
  }
  // A batch of `count` commands 52 numbered from `first` in their "n".
  std::string batch(int first, int count) {
    std::string text = "<batch>";
    for (int n = first; n < first + count; ++n)
      text += "<cmd name=\"xet\" n=\"" + std::to_string(n) + "\"/>";
    return test::frame(protocol::kFrameXml, test::block(manager(), text + "</batch>"));
  }
  // A JSON frame of exactly `size` bytes.
  std::string jsonFrame(size_t size) {
    const size_t text = size - protocol::kHeaderSize - protocol::kBlockHeaderSize;
    const std::string shell = "{\"type\":1,\"pad\":\"\"}";
    std::string json = shell;
    json.insert(json.size() - 2, std::string(text - shell.size(), 'x'));
    std::string frame = test::frame(protocol::kFrameJson, test::block(manager(), json));
    EXPECT_EQ(frame.size(), size);
    return frame;
  }

  test::ManagerEnv env;
  test::RecordingScreen screen;
  test::FrameDriver frames;
};

TEST_F(ReceiveBound, AFrameThatWouldPassTheCountIsRefusedWhole) {
  const struct {
    int queued;  // packets waiting before the frame
    int more;    // packets the frame brings
    bool taken;
  } cases[] = {
      {0, static_cast<int>(kBound), true},
      {0, static_cast<int>(kBound) + 1, false},
      {static_cast<int>(kBound) - 1, 1, true},
      {static_cast<int>(kBound) - 1, 2, false},
      {static_cast<int>(kBound), 1, false},
      // One frame of ten thousand commands, as a flooding server sends them.
      {0, 10000, false},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(std::to_string(item.queued) + " + " + std::to_string(item.more));
    if (item.queued > 0) {
      const std::string frame = batch(0, item.queued);
      ASSERT_EQ(feed(frame), static_cast<int>(frame.size()));
    }
    const int before = engine::Object::liveCount();
    const std::string frame = batch(item.queued, item.more);
    EXPECT_EQ(feed(frame), item.taken ? static_cast<int>(frame.size()) : -1);
    EXPECT_EQ(manager().packetQueueSize(),
              static_cast<size_t>(item.taken ? item.queued + item.more : item.queued));
    // A refused frame leaves nothing behind.
    if (!item.taken) {
      EXPECT_EQ(engine::Object::liveCount(), before);
    }
    manager().clearQueue(false);
  }
}

TEST_F(ReceiveBound, WhatWasQueuedBeforeTheRefusedFrameIsHandedOutThenTheLossOnce) {
  std::vector<int> numbers;
  screen.onPacket = [&](Packet* packet) { numbers.push_back(packet->getInt("n", -1)); };
  const std::string first = batch(0, 200);
  ASSERT_EQ(feed(first), static_cast<int>(first.size()));
  const std::string second = batch(200, static_cast<int>(kBound) - 200);
  ASSERT_EQ(feed(second), static_cast<int>(second.size()));
  ASSERT_EQ(feed(batch(static_cast<int>(kBound), 50)), -1);
  // The client ends the connection for the refused frame and reports it, as for any protocol
  // error; a later event of the shell queues behind it.
  manager().NetEvent(0, NetEventCode::SocketError);
  manager().pushEvent(7, "");

  int frame = 0;
  while (numbers.size() < kBound && frame < 1000) {
    frames.step();
    ++frame;
  }
  // One packet a frame, in order, none lost.
  EXPECT_EQ(frame, static_cast<int>(kBound));
  ASSERT_EQ(numbers.size(), kBound);
  for (size_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], static_cast<int>(i));
  screen.take();
  const std::vector<std::string> after[] = {{"event 100003 "}, {"event 7 "}, {}};
  for (const auto& calls : after) {
    frames.step();
    EXPECT_EQ(screen.take(), calls);
  }
}

TEST_F(ReceiveBound, TheClientsOwnPacketsCountAgainstNoBound) {
  for (int i = 0; i < 300; ++i) manager().pushPacket(new Packet(56));
  const std::string frame = batch(0, static_cast<int>(kBound));
  ASSERT_EQ(feed(frame), static_cast<int>(frame.size()));
  EXPECT_EQ(manager().packetQueueSize(), 300 + kBound);
  EXPECT_EQ(manager().receivedQueueSize(), kBound);
  // Handing out the client's own packets makes no room; handing out a received one does.
  frames.step(300);
  EXPECT_EQ(manager().receivedQueueSize(), kBound);
  EXPECT_EQ(feed(batch(static_cast<int>(kBound), 1)), -1);
  frames.step();
  EXPECT_EQ(manager().receivedQueueSize(), kBound - 1);
  const std::string last = batch(static_cast<int>(kBound), 1);
  EXPECT_EQ(feed(last), static_cast<int>(last.size()));
}

TEST_F(ReceiveBound, TheBytesOfQueuedFramesAreBoundedToo) {
  // 9 bytes of headers and a text of a multiple of 8 bytes.
  const size_t size = 1000001;
  const size_t fit = SuperManager::kMaxQueuedBytes / size;
  ASSERT_GE(fit, 2u);
  for (size_t i = 0; i < fit; ++i) {
    const std::string frame = jsonFrame(size);
    ASSERT_EQ(feed(frame), static_cast<int>(size)) << i;
  }
  EXPECT_EQ(manager().receivedQueueBytes(), fit * size);
  EXPECT_EQ(feed(jsonFrame(size)), -1);
  EXPECT_EQ(manager().packetQueueSize(), fit);
  // A packet handed out frees its share.
  frames.step();
  EXPECT_EQ(manager().receivedQueueBytes(), (fit - 1) * size);
  EXPECT_EQ(feed(jsonFrame(size)), static_cast<int>(size));
  manager().clearQueue(false);
  EXPECT_EQ(manager().receivedQueueBytes(), 0u);

  // A batch shares its frame's bytes among its commands: all of them are gone with the last.
  const std::string frame = batch(0, 3);
  ASSERT_EQ(feed(frame), static_cast<int>(frame.size()));
  EXPECT_EQ(manager().receivedQueueBytes(), frame.size());
  frames.step(3);
  EXPECT_EQ(manager().receivedQueueBytes(), 0u);

  // Resource data goes to the cache store, not into the queue: many large records fit.
  for (int i = 0; i < 12; ++i) {
    const std::string record =
        test::frame(protocol::kFrameResource,
                    test::resourceRecord("1", "pic" + std::to_string(i), std::string(500000, 'p')));
    ASSERT_EQ(feed(record), static_cast<int>(record.size())) << i;
  }
  EXPECT_EQ(manager().packetQueueSize(), 12u);
  EXPECT_LT(manager().receivedQueueBytes(), 12u * 64);
}

}  // namespace
