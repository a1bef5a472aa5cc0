/*
 * Drives a local Scheduler with chosen time steps, so nothing depends on a real clock except the
 * wait test. It covers per-frame updates, timers and tasks posted from other threads.
 */
#include "engine/base/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>

namespace {

using engine::Scheduler;

TEST(Scheduler, UpdatesRunByPriorityThenInsertionOrder) {
  Scheduler scheduler;
  std::string order;
  int a = 0, b = 0, c = 0;  // only their addresses are used, as targets
  scheduler.scheduleUpdate(&a, 0, [&](float) { order += 'a'; });
  // The lower priority runs first, so b goes ahead of a although it was added later; a and c tie
  // and keep the order they were added in.
  scheduler.scheduleUpdate(&b, -1, [&](float) { order += 'b'; });
  scheduler.scheduleUpdate(&c, 0, [&](float) { order += 'c'; });
  scheduler.update(0.1f);
  EXPECT_EQ(order, "bac");
}

TEST(Scheduler, RemovalDuringUpdateTakesEffectAtOnceAdditionNextFrame) {
  Scheduler scheduler;
  std::string order;
  int a = 0, b = 0, c = 0;  // only their addresses are used, as targets
  bool added = false;
  scheduler.scheduleUpdate(&a, 0, [&](float) {
    order += 'a';
    scheduler.unscheduleUpdate(&b);
    // exchange returns the old value, so c is added in the first frame only. It waits for the
    // second, which adds "ac" to the log.
    if (!std::exchange(added, true)) scheduler.scheduleUpdate(&c, 0, [&](float) { order += 'c'; });
  });
  scheduler.scheduleUpdate(&b, 0, [&](float) { order += 'b'; });
  scheduler.update(0.1f);
  EXPECT_EQ(order, "a");
  scheduler.update(0.1f);
  EXPECT_EQ(order, "aac");
}

TEST(Scheduler, TimerHonoursDelayIntervalAndRepeat) {
  Scheduler scheduler;
  int target = 0;
  int fired = 0;
  // The interval is 0.5 s, with 2 repeats after the first call and a delay of 1 s, so it fires
  // three times in all.
  scheduler.schedule(
      &target, "t", [&](float) { ++fired; }, 0.5f, 2, 1.0f);
  // Frames of 0.25 s: fires at 1.0, 1.5, 2.0 and then stops.
  int firedAt[12];
  // Index 3 ends at 4 * 0.25 = 1.0 s, index 5 at 1.5 s and index 7 at 2.0 s.
  for (int frame = 0; frame < 12; ++frame) {
    scheduler.update(0.25f);
    firedAt[frame] = fired;
  }
  EXPECT_EQ(firedAt[2], 0);
  EXPECT_EQ(firedAt[3], 1);
  EXPECT_EQ(firedAt[5], 2);
  EXPECT_EQ(firedAt[7], 3);
  EXPECT_EQ(firedAt[11], 3);
  // A timer that has used up its repeats removes itself.
  EXPECT_FALSE(scheduler.isScheduled(&target, "t"));
}

TEST(Scheduler, PausedTargetsDoNotRun) {
  Scheduler scheduler;
  int target = 0;
  int runs = 0;
  scheduler.scheduleUpdate(&target, 0, [&](float) { ++runs; });
  scheduler.pauseTarget(&target);
  scheduler.update(0.1f);
  scheduler.resumeTarget(&target);
  scheduler.update(0.1f);
  // The update missed during the pause is not made up later.
  EXPECT_EQ(runs, 1);
}

TEST(Scheduler, MainThreadTasksFromOtherThreadsRunInOrder) {
  Scheduler scheduler;
  std::string order;
  std::thread producer([&] {
    for (char c : std::string("xyz")) scheduler.performInMainThread([&order, c] { order += c; });
  });
  // Joined before the next post, so '!' is sure to come after the letters.
  producer.join();
  scheduler.performInMainThread([&] {
    order += '!';
    // A task posted by a running task waits for the next call; otherwise one that posts itself
    // again would never let the loop end.
    scheduler.performInMainThread([&] { order += '?'; });
  });
  scheduler.runMainThreadTasks();
  EXPECT_EQ(order, "xyz!");
  scheduler.runMainThreadTasks();
  EXPECT_EQ(order, "xyz!?");
}

TEST(Scheduler, WaitForMainThreadTasksWakesWhenAnotherThreadPosts) {
  Scheduler scheduler;
  EXPECT_FALSE(scheduler.waitForMainThreadTasks(std::chrono::milliseconds(1)));
  bool ran = false;
  std::thread producer([&] { scheduler.performInMainThread([&] { ran = true; }); });
  // The 30 s are only an upper limit. The wait ends with the post, and also succeeds if the task
  // was queued before the wait began.
  EXPECT_TRUE(scheduler.waitForMainThreadTasks(std::chrono::seconds(30)));
  producer.join();
  scheduler.runMainThreadTasks();
  EXPECT_TRUE(ran);
  // The queue is empty again, and a zero timeout just asks without blocking.
  EXPECT_FALSE(scheduler.waitForMainThreadTasks(std::chrono::milliseconds(0)));
}

}  // namespace
