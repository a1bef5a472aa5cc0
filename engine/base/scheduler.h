#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Per-frame updates and timers, keyed by an opaque target, plus the queue through which any
// thread hands work to the main thread. Everything but performInMainThread is main-thread only.
// Scheduling and unscheduling from inside a callback is safe: removals take effect at once,
// additions from the next frame.
class Scheduler {
 public:
  using Update = std::function<void(float dt)>;
  using Task = std::function<void()>;

  static constexpr int kRepeatForever = -1;

  // One update per target; lower priority runs first, equal priorities in scheduling order.
  void scheduleUpdate(const void* target, int priority, Update update);
  void unscheduleUpdate(const void* target);

  // A timer fires after `delay`, then every `interval` seconds, `repeat` more times (or for ever).
  // An interval of 0 fires every frame. Rescheduling a key replaces the timer.
  void schedule(const void* target, const std::string& key, Update callback, float interval,
                int repeat = kRepeatForever, float delay = 0);
  void unschedule(const void* target, const std::string& key);
  bool isScheduled(const void* target, const std::string& key) const;

  // Removes the target's update and all of its timers.
  void unscheduleAll(const void* target);

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  // Thread-safe: runs `task` on the main thread at the start of the next frame.
  void performInMainThread(Task task);
  // Runs the queued tasks (tasks queued meanwhile wait for the next frame).
  void runMainThreadTasks();
  void clearMainThreadTasks();
  // Blocks until a task is queued or `timeout` has passed; true when tasks are waiting. Lets the
  // host or a test idle between frames without missing work handed over by another thread.
  bool waitForMainThreadTasks(std::chrono::milliseconds timeout);

  // One frame: every live update, then every due timer.
  void update(float dt);

 private:
  struct UpdateEntry {
    const void* target;
    int priority;
    Update update;
    bool removed = false;
  };
  struct Timer {
    const void* target;
    std::string key;
    Update callback;
    float interval;
    int remaining;  // repeats left after the first firing; kRepeatForever for ever
    float elapsed;
    float delay;
    bool fired = false;
    bool removed = false;
  };

  void compact();

  std::vector<UpdateEntry> updates_;
  std::vector<UpdateEntry> pendingUpdates_;
  std::vector<Timer> timers_;
  std::vector<Timer> pendingTimers_;
  std::vector<const void*> paused_;
  bool updating_ = false;

  std::mutex tasksMutex_;
  std::condition_variable tasksQueued_;
  std::vector<Task> tasks_;
};

}  // namespace engine
