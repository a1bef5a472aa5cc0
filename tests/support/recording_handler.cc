/*
 * Records a socket client's callbacks under one mutex and wakes tests that wait for a number of
 * events or bytes. The callbacks append and notify, the getters return copies made under the lock,
 * and a wait releases the lock while it sleeps. Events and data calls share one id list, in the
 * order they took the lock.
 */
#include "tests/support/recording_handler.h"

namespace test {

void RecordingHandler::NetEvent(int clientId, NetEventCode code) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(static_cast<int>(code));
  ids_.push_back(clientId);
  changed_.notify_all();
}

int RecordingHandler::NetData(int clientId, char* data, int length) {
  // Runs before the lock is taken, so the function may call the getters without deadlock.
  int taken = consume_ ? consume_(data, length) : length;
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.emplace_back(length, taken);
  ids_.push_back(clientId);
  // A count outside 1 to length is still logged and returned, but adds no bytes.
  if (taken > 0 && taken <= length) consumed_.append(data, static_cast<size_t>(taken));
  changed_.notify_all();
  return taken;
}

std::vector<int> RecordingHandler::events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

std::string RecordingHandler::consumed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return consumed_;
}

std::vector<std::pair<int, int>> RecordingHandler::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<int> RecordingHandler::clientIds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ids_;
}

bool RecordingHandler::waitForEvents(size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return events_.size() >= count; });
}

bool RecordingHandler::waitForBytes(size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return consumed_.size() >= count; });
}

}  // namespace test
