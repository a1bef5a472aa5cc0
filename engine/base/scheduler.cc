/*
 * Keeps updates sorted by priority and timers in scheduling order, and runs both from update().
 * While updating_ is set, the two main lists neither grow nor shrink: removals only set a flag and
 * additions go to the pending lists. compact() settles both once the pass is over, or at once when
 * a removal comes from outside a pass. The task queue is separate, and tasksMutex_ guards it
 * alone.
 */
#include "engine/base/scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(const void* target, int priority, Update update) {
  // Flagging the old entry first keeps one update per target, even when a callback reschedules
  // itself in the middle of a pass.
  unscheduleUpdate(target);
  UpdateEntry entry{target, priority, std::move(update)};
  if (updating_) {
    pendingUpdates_.push_back(std::move(entry));
    return;
  }
  // upper_bound lands behind equal priorities: adding 0 to a list of 0, 0, 5 inserts at index 2.
  auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                             [](int p, const UpdateEntry& e) { return p < e.priority; });
  updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (auto& entry : *list) {
      if (entry.target == target) entry.removed = true;
    }
  }
  if (!updating_) compact();
}

void Scheduler::schedule(const void* target, const std::string& key, Update callback,
                         float interval, int repeat, float delay) {
  unschedule(target, key);
  Timer timer{target, key, std::move(callback), interval, repeat, 0, delay};
  (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
  for (auto* list : {&timers_, &pendingTimers_}) {
    for (auto& timer : *list) {
      if (timer.target == target && timer.key == key) timer.removed = true;
    }
  }
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
  for (const auto* list : {&timers_, &pendingTimers_}) {
    for (const auto& timer : *list) {
      if (timer.target == target && timer.key == key && !timer.removed) return true;
    }
  }
  return false;
}

void Scheduler::unscheduleAll(const void* target) {
  unscheduleUpdate(target);
  for (auto* list : {&timers_, &pendingTimers_}) {
    for (auto& timer : *list) {
      if (timer.target == target) timer.removed = true;
    }
  }
  if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) {
  if (!isTargetPaused(target)) paused_.push_back(target);
}

void Scheduler::resumeTarget(const void* target) {
  std::erase(paused_, target);
}

bool Scheduler::isTargetPaused(const void* target) const {
  return std::find(paused_.begin(), paused_.end(), target) != paused_.end();
}

void Scheduler::performInMainThread(Task task) {
  {
    std::lock_guard lock(tasksMutex_);
    tasks_.push_back(std::move(task));
  }
  tasksQueued_.notify_all();
}

void Scheduler::runMainThreadTasks() {
  // Tasks run from a local list with the mutex free, so a task may itself call performInMainThread
  // without deadlocking.
  std::vector<Task> tasks;
  {
    std::lock_guard lock(tasksMutex_);
    tasks.swap(tasks_);
  }
  for (auto& task : tasks) task();
}

void Scheduler::clearMainThreadTasks() {
  // Declared before the lock, so it is destroyed after the unlock: whatever the dropped tasks'
  // captures do on destruction happens with the mutex free.
  std::vector<Task> tasks;
  std::lock_guard lock(tasksMutex_);
  tasks.swap(tasks_);
}

void Scheduler::update(float dt) {
  updating_ = true;
  // Index loops: callbacks may append to the pending lists but never to these.
  for (size_t i = 0; i < updates_.size(); ++i) {
    if (updates_[i].removed || isTargetPaused(updates_[i].target)) continue;
    Update update = updates_[i].update;  // the entry may be removed while it runs
    update(dt);
  }
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer& timer = timers_[i];
    // A paused timer gathers no time, so on resuming it still has the rest of its wait ahead.
    if (timer.removed || isTargetPaused(timer.target)) continue;
    timer.elapsed += dt;
    // With delay 1, interval 0.5 and a dt of 0.25, the timer fires at 1.0, 1.5, 2.0 and so on.
    float due = timer.fired ? timer.interval : timer.delay;
    if (timer.elapsed < due) continue;
    // The callback gets the whole time since the last firing, not the interval: at interval 0.5
    // and dt 0.2 it gets about 0.6, and counting restarts from 0.
    float elapsed = timer.elapsed;
    timer.elapsed = 0;
    // The first firing uses up no repeat. With repeat 2, remaining is 2, 1, 0 over three firings,
    // and the third is the last.
    if (timer.fired && timer.remaining != kRepeatForever) --timer.remaining;
    timer.fired = true;
    bool last = timer.remaining == 0;
    // Flagged before the callback runs, so isScheduled is already false inside the last firing and
    // the callback may schedule the same key anew.
    if (last) timer.removed = true;
    Update callback = timer.callback;
    callback(elapsed);
  }
  updating_ = false;
  compact();
}

void Scheduler::compact() {
  std::erase_if(updates_, [](const UpdateEntry& e) { return e.removed; });
  std::erase_if(timers_, [](const Timer& t) { return t.removed; });
  // An entry added and removed within the same pass is dropped here without having run. The others
  // join behind equal priorities, as in scheduleUpdate.
  for (auto& entry : pendingUpdates_) {
    if (entry.removed) continue;
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(at, std::move(entry));
  }
  pendingUpdates_.clear();
  for (auto& timer : pendingTimers_) {
    if (!timer.removed) timers_.push_back(std::move(timer));
  }
  pendingTimers_.clear();
}

bool Scheduler::waitForMainThreadTasks(std::chrono::milliseconds timeout) {
  std::unique_lock lock(tasksMutex_);
  // The condition is tested before waiting, so tasks queued earlier return true at once, and a
  // spurious wakeup goes back to waiting.
  return tasksQueued_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
}

}  // namespace engine
