#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/manager/ports.h"
#include "core/net/client.h"
#include "core/net/network_handler.h"
#include "core/net/ping_verdict.h"

class PingListener;

// Watches the link while a card table is open: on a connection of its own (client id 2) it
// sends a probe every interval, times the bytes that come back and tells its listener when the
// link turns fine or slow (the rules: PingVerdict). Packets on the main connection stand in for
// probes (onPacket). It probes only while started and while the main connection is connected.
//
// Locking: one mutex guards the rules and the configuration. Every decision is made under it,
// and what it asks for (start, stop or send on the probe connection, the listener's call) is
// done after it is released. The probe connection calls NetEvent and NetData holding its own
// mutex, and they take this one inside; since nothing here calls the connection with this one
// held, the two never wait on each other, and a failing send, which reports back into NetEvent
// on the sending thread, finds this mutex free. onPacket calls out to nothing, so any thread may
// call it, under any lock of its own.
class PingNetwork : public NetworkHandler, public LatencyMonitor {
 public:
  static constexpr int kClientId = 2;
  static constexpr int kReceiveBufferSize = 51200;
  static constexpr int kConnectDelayMs = 200;
  static constexpr const char* kPort = "8899";
  // A probe must fit the receive buffer many times over.
  static constexpr int kMaxProbeLength = 1024;

  // Seconds on a monotonic clock; read on the main thread and on the probe connection's
  // receive thread, so it must be safe to call from both.
  using Clock = std::function<double()>;

  // The process's monitor, made on first use and kept until the process ends.
  static PingNetwork& getInstance();

  // A null clock reads std::chrono::steady_clock.
  explicit PingNetwork(Clock clock = nullptr);
  // Stops the probe connection; none of its calls runs after this.
  ~PingNetwork();
  PingNetwork(const PingNetwork&) = delete;
  PingNetwork& operator=(const PingNetwork&) = delete;

  // Address of the probe connection's far end; takes effect at the next connection.
  void setupInfo(const std::string& host, const std::string& port);
  // Probe interval and longest connection attempt, seconds; non-positive values are ignored.
  void setupTime(float interval, float connectTimeout);
  // The probe's bytes (1 to kMaxProbeLength; anything else is ignored). They are always
  // copied, whatever `copy` says, so the caller's buffer may go at once.
  void setData(const char* data, int length, bool copy);
  // Told of every change of the verdict, on the main thread from update. Not owned.
  void setListener(PingListener* listener) override;
  // The main game connection, whose state allows probing; null (the default) never probes.
  // Not owned.
  void setMainConnection(const MainConnection* connection);

  // Monitoring on with a fine verdict (any probe connection is closed first).
  void start();
  // Monitoring off; the probe connection is closed.
  void stop();
  bool isFine() const;
  // A packet arrived on the main connection: while monitoring with the probe connection up,
  // the verdict becomes fine and the next probe waits a whole interval. Any thread.
  void onPacket() override;
  // One dispatching frame. Main thread.
  void update(float dt) override;

  // The probe connection's reports (its receive thread, or the sending thread on a failed
  // send).
  void NetEvent(int clientId, NetEventCode code) override;
  int NetData(int clientId, char* data, int length) override;

  // For tests and diagnostics.
  struct Setup {
    std::string host;
    std::string port;
    double interval = 0;
    double connectTimeout = 0;
    std::vector<char> probe;
  };
  // What setupInfo, setupTime and setData left.
  Setup setup() const;
  bool isRunning() const;
  bool isWaiting() const;
  double average() const;
  // The probe connection as the rules know it (from what they asked and what it reported).
  PingVerdict::Link link() const;
  const Client& client() const { return client_; }

 private:
  Clock clock_;
  const MainConnection* main_ = nullptr;
  mutable std::mutex mutex_;
  // Guarded by mutex_.
  PingVerdict verdict_;
  PingListener* listener_ = nullptr;
  std::string host_;
  std::string port_ = kPort;
  std::vector<char> probe_ = {0};
  // Last, so it stops (and no report of it runs) before the state above goes.
  Client client_;
};
