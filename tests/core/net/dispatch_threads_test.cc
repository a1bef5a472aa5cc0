/*
 * Pushes packets and events into the manager from other threads while the test's own thread steps
 * the frames that dispatch them to a recording screen. The first test checks that everything
 * arrives, in order for each producer; the second clears the queues during the pushing and
 * compares the count of live engine objects before and after.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/manager/super_manager.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "engine/base/object.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_manager.h"

namespace {

constexpr int kItems = 1000;
// Far more frames than the items need; the loop ends as soon as everything has arrived.
constexpr int kFrameBound = 200 * kItems;

TEST(DispatchThreads, ProducersQueueWhileTheMainThreadDispatches) {
  test::ManagerEnv env;
  SuperManager& manager = env.manager();
  test::FakeConnection connection;
  manager.setMainConnection(&connection);
  test::RecordingScreen screen;
  std::vector<int> packets;
  std::vector<int> events;
  screen.onPacket = [&](Packet* packet) { packets.push_back(packet->getName()); };
  screen.onEvent = [&](LocalEvent* event) {
    // The connection events from NetEvent() and the handler's own -1 come through here too. Only
    // codes 0 to 999 belong to the sequence being checked.
    if (event->code >= 0 && event->code < kItems) events.push_back(event->code);
    // Pushing from inside a dispatch must neither deadlock nor lose the event. It happens once, at
    // code 999, since -1 does not meet the condition again.
    if (event->code == kItems - 1) manager.pushEvent(-1, "pushed by the handler");
  };
  screen.attach(manager);

  // Holds both producers back until the frame loop is about to start, so that pushing and
  // dispatching overlap.
  std::atomic<bool> go{false};
  std::thread packetProducer([&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < kItems; ++i) {
      auto* packet = new Packet(i);
      packet->add("i", i);
      manager.pushPacket(packet);
    }
  });
  std::thread eventProducer([&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < kItems; ++i) {
      // Alternates between the text and the integer overload, which must share one order: 0 by
      // integers, 1 by text, 2 by integers.
      if (i % 2) {
        manager.recvNativeData(i, "text", 4);
      } else {
        manager.recvNativeData(i, i, -i);
      }
      if (i % 10 == 0) manager.NetEvent(0, NetworkHandler::NetEventCode::Connected);
    }
  });

  go = true;
  test::FrameDriver frames;
  bool handlerEventSeen = false;
  for (int frame = 0; frame < kFrameBound; ++frame) {
    manager.startChecking();  // raced by NetEvent's stopChecking on the producer
    frames.step();
    for (const auto& call : screen.take()) {
      if (call == "event -1 pushed by the handler") handlerEventSeen = true;
    }
    if (packets.size() == kItems && events.size() == kItems && handlerEventSeen) break;
  }
  packetProducer.join();
  eventProducer.join();

  ASSERT_EQ(packets.size(), static_cast<size_t>(kItems));
  ASSERT_EQ(events.size(), static_cast<size_t>(kItems));
  for (int i = 0; i < kItems; ++i) {
    EXPECT_EQ(packets[i], i);
    EXPECT_EQ(events[i], i);
  }
  EXPECT_TRUE(handlerEventSeen);
}

TEST(DispatchThreads, ClearingWhileProducersPushLosesNothingToLeaks) {
  // Taken before the environment exists and compared after the inner scope has destroyed it, so
  // objects still queued at the end must be released as well.
  int baseline = engine::Object::liveCount();
  {
    test::ManagerEnv env;
    SuperManager& manager = env.manager();
    test::RecordingScreen screen;
    screen.attach(manager);
    std::atomic<bool> done{false};
    std::thread producer([&] {
      for (int i = 0; i < kItems; ++i) {
        manager.pushPacket(new Packet(i));
        manager.pushEvent(i, "x");
      }
      done = true;
    });
    test::FrameDriver frames;
    for (int frame = 0; !done && frame < kFrameBound; ++frame) {
      frames.step();
      // Both kinds of clearing take turns: frame 0 passes true, frame 7 false, frame 14 true.
      if (frame % 7 == 0) manager.clearQueue(frame % 2 == 0);
    }
    producer.join();
    frames.step(3);
  }
  EXPECT_EQ(engine::Object::liveCount(), baseline);
}

}  // namespace
