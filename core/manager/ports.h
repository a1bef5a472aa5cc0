#pragma once

#include <string>

class NetworkHandler;
class PingListener;

// The parts the manager drives but that are built elsewhere: the main game connection, the
// latency monitor and the cache store's index. The manager holds each through a pointer that
// may be null (the call is then skipped) and does not own it.

// The main socket client.
class MainConnection {
 public:
  // Stops any running session; its late events are never reported.
  virtual void stop() = 0;
  // Opens a connection to host:port on a receive thread of its own, reporting to handler with
  // clientId; each attempt waits connectDelayMs first.
  virtual void start(NetworkHandler* handler, const std::string& host, const std::string& port,
                     int clientId, int receiveBufferSize, int connectDelayMs) = 0;
  virtual bool isConnected() const = 0;
  // Neither connecting nor connected.
  virtual bool isIdle() const = 0;
  // Sends all length bytes on the caller's thread (main thread only). False when not connected
  // or when the send failed; a failed send ends the session and reports SocketError.
  virtual bool sendData(const char* data, int length) = 0;

 protected:
  ~MainConnection() = default;
};

// The latency monitor, stepped by every dispatching frame.
class LatencyMonitor {
 public:
  virtual void update(float dt) = 0;
  virtual void setListener(PingListener* listener) = 0;
  // A packet arrived on the main connection: proof that the link is fine. Safe from any thread
  // and under any lock (it takes only its own and calls nothing).
  virtual void onPacket() = 0;

 protected:
  ~LatencyMonitor() = default;
};

// The cache store's index file.
class CacheIndex {
 public:
  virtual void saveMap() = 0;

 protected:
  ~CacheIndex() = default;
};
