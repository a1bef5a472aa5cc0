/*
 * Drives the latency rules with a clock, a lock and a real probe connection. Each update asks the
 * verdict under the mutex what to do, copies what those actions need, and carries them out once
 * the mutex is free. Reports from the probe connection, often on its receive thread, are stamped
 * with the clock and fed into the same verdict; a change they cause reaches the listener at a
 * later update.
 */
#include "core/net/ping_network.h"

#include <chrono>

#include "core/net/ping_listener.h"

namespace {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PingNetwork& PingNetwork::getInstance() {
  // Never deleted, so no destructor runs at process exit while a receive thread may still be
  // reporting here.
  static PingNetwork* instance = new PingNetwork();
  return *instance;
}

// verdict_ takes its first time from clock_, so clock_ must stay declared before it.
PingNetwork::PingNetwork(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(steadySeconds)), verdict_(clock_()) {}

PingNetwork::~PingNetwork() {
  client_.stopClient();
}

void PingNetwork::setupInfo(const std::string& host, const std::string& port) {
  std::lock_guard<std::mutex> lock(mutex_);
  host_ = host;
  port_ = port;
}

void PingNetwork::setupTime(float interval, float connectTimeout) {
  std::lock_guard<std::mutex> lock(mutex_);
  verdict_.setTiming(interval, connectTimeout);
}

void PingNetwork::setData(const char* data, int length, bool copy) {
  if (!data || length < 1 || length > kMaxProbeLength) return;
  std::lock_guard<std::mutex> lock(mutex_);
  probe_.assign(data, data + length);
  verdict_.setProbeLength(length);
}

PingNetwork::Setup PingNetwork::setup() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {host_, port_, verdict_.interval(), verdict_.connectTimeout(), probe_};
}

void PingNetwork::setListener(PingListener* listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  listener_ = listener;
}

void PingNetwork::setMainConnection(const MainConnection* connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  main_ = connection;
}

void PingNetwork::start() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    verdict_.start(clock_());
  }
  // Its late reports find the rules closed and change nothing.
  client_.stopClient();
}

void PingNetwork::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    verdict_.stop(clock_());
  }
  // Outside the lock: a report may hold the client's mutex while it waits for mutex_, so stopping
  // with mutex_ held could deadlock.
  client_.stopClient();
}

bool PingNetwork::isFine() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return verdict_.isFine();
}

void PingNetwork::onPacket() {
  std::lock_guard<std::mutex> lock(mutex_);
  verdict_.onPacket();
}

void PingNetwork::update(float dt) {
  const MainConnection* main;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    main = main_;
  }
  // Asked before the lock: the connection may take a lock of its own.
  bool mainConnected = main && main->isConnected();

  PingVerdict::Actions actions;
  PingListener* listener;
  std::string host;
  std::string port;
  std::vector<char> probe;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    actions = verdict_.update(dt, clock_(), mainConnected);
    listener = listener_;
    if (actions.startLink) {
      host = host_;
      port = port_;
    }
    // Copied so that a setData on another thread cannot change the bytes during the send.
    if (actions.sendProbe) probe = probe_;
  }

  // With mutex_ free, the listener may call back into this object, even to stop it; the actions
  // below were decided before that call and still run.
  if (actions.notify && listener) listener->onPingChanged(actions.fine);
  if (actions.stopLink) client_.stopClient();
  if (actions.startLink) {
    client_.setAddress(host, port, kClientId);
    client_.startClient(this, kReceiveBufferSize, kConnectDelayMs);
  }
  // A failed send reports SocketError into NetEvent from inside this call.
  if (actions.sendProbe) client_.sendData(probe.data(), static_cast<int>(probe.size()));
}

void PingNetwork::NetEvent(int clientId, NetEventCode code) {
  double now = clock_();
  std::lock_guard<std::mutex> lock(mutex_);
  if (code == NetEventCode::Connected) {
    verdict_.onConnected(now);
  } else {
    // Any code other than Connected counts as a failure, whether the connection never opened or
    // broke later.
    verdict_.onFailed(now);
  }
}

int PingNetwork::NetData(int clientId, char* data, int length) {
  // Timed on arrival, not after waiting for the lock.
  double now = clock_();
  std::lock_guard<std::mutex> lock(mutex_);
  // An answer of 0 leaves a partial reply in the client's buffer, and the next call sees it again
  // with the new bytes added.
  return verdict_.onReply(now, length);
}

bool PingNetwork::isRunning() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return verdict_.isRunning();
}

bool PingNetwork::isWaiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return verdict_.isWaiting();
}

double PingNetwork::average() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return verdict_.average();
}

PingVerdict::Link PingNetwork::link() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return verdict_.link();
}
