// NetData on a receive thread of its own, as the socket client calls it, while the main thread
// dispatches and sends under the session key that the receive thread sets.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "core/protocol/frame.h"
#include "core/protocol/send_packet.h"
#include "core/protocol/tea.h"
#include "engine/platform/file_utils.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_manager.h"
#include "tests/support/wire_frames.h"

namespace {

constexpr int kCommands = 400;
constexpr int kFrameBound = 100 * kCommands;

// The server's side of one connection: a key frame, then numbered commands under that key,
// batches of two and JSON replies in between.
std::string serverStream() {
  TEA key;
  key.setKey(test::sessionKey().data());
  std::string stream = test::frame(protocol::kFrameKey, test::sessionKey());
  for (int i = 0; i < kCommands; i += 2) {
    const std::string a = "<cmd name=\"xet\" n=\"" + std::to_string(i) + "\"/>";
    const std::string b = "<cmd name=\"xet\" n=\"" + std::to_string(i + 1) + "\"/>";
    if (i % 10 == 0) {
      stream += test::frame(protocol::kFrameXml, test::block(key, "<b>" + a + b + "</b>"));
    } else {
      stream += test::frame(protocol::kFrameXml, test::block(key, a));
      stream +=
          test::frame(protocol::kFrameJson, test::block(key, "{\"n\":" + std::to_string(i) + "}"));
      stream += test::frame(protocol::kFrameXml, test::block(key, b));
    }
  }
  return stream;
}

TEST(ReceiveThread, FramesInAnyChunksArriveInOrderWhileTheMainThreadSends) {
  test::ManagerEnv env;
  engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
  SuperManager& manager = env.manager();
  test::FakeConnection connection;
  connection.connected = true;
  manager.setMainConnection(&connection);
  manager.startNetwork();  // builds the command table on this thread
  connection.connected = true;
  manager.NetEvent(0, NetEventCode::Connected);  // disarms the watchdog

  std::vector<int> numbers;
  int jsons = 0;
  bool keyed = false;
  test::RecordingScreen screen;
  screen.onPacket = [&](Packet* packet) {
    if (packet->getType() == protocol::kFrameKey) keyed = true;
    if (packet->getName() == 52) numbers.push_back(packet->getInt("n", -1));
    if (packet->getName() == 150) ++jsons;
  };
  screen.attach(manager);

  const std::string stream = serverStream();
  std::atomic<bool> done{false};
  std::atomic<bool> stepping{true};
  std::thread receiver([&] {
    // A receive buffer consumed in place, refilled in chunks of 1 to 97 bytes.
    std::vector<char> buffer(protocol::kReceiveBufferSize);
    std::mutex clientMutex;
    size_t fed = 0;
    size_t start = 0;
    size_t end = 0;
    unsigned chunk = 1;
    while (fed < stream.size()) {
      chunk = (chunk * 31 + 7) % 97 + 1;
      const size_t n = std::min<size_t>(chunk, stream.size() - fed);
      std::memcpy(buffer.data() + end, stream.data() + fed, n);
      fed += n;
      end += n;
      for (;;) {
        // The server keeps within the queue's bound (a frame brings two packets at most).
        while (stepping && manager.receivedQueueSize() + 2 > SuperManager::kMaxQueuedPackets) {
          std::this_thread::yield();
        }
        std::lock_guard<std::mutex> lock(clientMutex);
        const int used = manager.NetData(0, buffer.data() + start, static_cast<int>(end - start));
        ASSERT_GE(used, 0);
        if (used == 0) break;
        start += static_cast<size_t>(used);
      }
      if (start == end) start = end = 0;
    }
    done = true;
  });

  test::FrameDriver frames;
  int sends = 0;
  for (int frame = 0; frame < kFrameBound; ++frame) {
    frames.step();
    // Sends read the key while the receive thread may be setting it.
    protocol::sendPacket(createPacket(33), &connection, manager, nullptr);
    ++sends;
    if (done && manager.packetQueueSize() == 0 && numbers.size() == kCommands) break;
  }
  stepping = false;
  receiver.join();
  frames.step();  // the last send's packet goes with the pool

  EXPECT_TRUE(keyed);
  ASSERT_EQ(numbers.size(), static_cast<size_t>(kCommands));
  for (int i = 0; i < kCommands; ++i) EXPECT_EQ(numbers[static_cast<size_t>(i)], i);
  EXPECT_EQ(jsons, kCommands / 2 - kCommands / 10);
  EXPECT_EQ(connection.sent.size(), static_cast<size_t>(sends));
  // Once the key has been set every send is under it.
  TEA key;
  key.setKey(test::sessionKey().data());
  EXPECT_EQ(test::plaintextOf(key, connection.sent.back().substr(5)), "<cmd name=\"chatmsg\" />");
}

}  // namespace
