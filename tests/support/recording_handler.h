#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/net/network_handler.h"

namespace test {

// A socket client's handler for tests: records every event and every NetData call, and takes
// bytes through `consume` (default: everything handed over). Waits are bounded.
class RecordingHandler final : public NetworkHandler {
 public:
  // Returns how many of the bytes to take (as NetData does). Runs on the receive thread.
  using Consume = std::function<int(const char* data, int length)>;

  explicit RecordingHandler(Consume consume = nullptr) : consume_(std::move(consume)) {}

  void NetEvent(int clientId, NetEventCode code) override;
  int NetData(int clientId, char* data, int length) override;

  std::vector<int> events() const;
  // Bytes consumed so far, in order.
  std::string consumed() const;
  // The length offered in each NetData call, and what the call took.
  std::vector<std::pair<int, int>> calls() const;
  std::vector<int> clientIds() const;

  // True once at least `count` events arrived within the time.
  bool waitForEvents(size_t count, std::chrono::milliseconds timeout);
  // True once at least `count` bytes were consumed within the time.
  bool waitForBytes(size_t count, std::chrono::milliseconds timeout);

 private:
  Consume consume_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> events_;
  std::vector<int> ids_;
  std::string consumed_;
  std::vector<std::pair<int, int>> calls_;
};

}  // namespace test
