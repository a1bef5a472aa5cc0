/*
 * Records what is asked through the connection, latency and cache interfaces in public fields that
 * a test reads directly. No socket is opened and no call here sets connected to true: the test
 * plays the network by setting the flags itself and calling the stored handler.
 */
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/manager/ports.h"
#include "core/net/ping_listener.h"

namespace test {

// Stand-ins for the parts the manager drives, recording what they were asked.
class FakeConnection : public MainConnection {
 public:
  void stop() override {
    ++stops;
    connected = false;
    connecting = false;
  }
  void start(NetworkHandler* handler, const std::string& host, const std::string& port,
             int clientId, int receiveBufferSize, int connectDelayMs) override {
    this->handler = handler;
    // Host "a", port "80", client 3, buffer 1024 and no delay are recorded as "a:80 id=3
    // buffer=1024 delay=0".
    starts.push_back(host + ":" + port + " id=" + std::to_string(clientId) +
                     " buffer=" + std::to_string(receiveBufferSize) +
                     " delay=" + std::to_string(connectDelayMs));
  }
  bool isConnected() const override { return connected; }
  bool isIdle() const override { return !connected && !connecting; }
  bool sendData(const char* data, int length) override {
    // Recorded even while not connected; the flag decides only the result. The length is passed
    // on, so zero bytes are kept.
    sent.emplace_back(data, length);
    return connected;
  }

  // Atomic, so it can be read while another thread stops the connection. The vectors and flags are
  // plain fields.
  std::atomic<int> stops{0};
  std::vector<std::string> starts;
  // Every sendData call's bytes.
  std::vector<std::string> sent;
  NetworkHandler* handler = nullptr;
  bool connected = false;
  bool connecting = false;
};

class FakeLatency : public LatencyMonitor {
 public:
  void update(float dt) override {
    ++updates;
    elapsed += dt;
  }
  void setListener(PingListener* listener) override { this->listener = listener; }
  void onPacket() override { ++packets; }

  int updates = 0;
  std::atomic<int> packets{0};
  float elapsed = 0;
  PingListener* listener = nullptr;
};

class FakeCache : public CacheIndex {
 public:
  void saveMap() override { ++saves; }
  int saves = 0;
};

}  // namespace test
