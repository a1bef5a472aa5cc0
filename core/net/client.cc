/*
 * Runs the caller's side of a TCP connection: starting and stopping sessions, sending, and
 * reporting failures. A start ends the old session, then hands a detached thread its own copy of
 * the settings and the shared state. Each session has a number, and a failure counts only while
 * its number is current. The client mutex orders starts, stops and reports, while a separate send
 * lock covers just the socket and session number.
 */
#include "core/net/client.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

#include "core/net/client_shared.h"
#include "core/net/resolve.h"

// Ends the current session; both callers hold the client mutex. The state goes idle first, so new
// sends are refused before the socket is shut down.
void ClientShared::retire() {
  state = Client::kIdle;
  if (socket) socket->shutdownBoth();
  {
    std::lock_guard<std::mutex> lock(sendLock);
    socket.reset();
    // Changed under the same lock as the socket, so a sender never pairs an old socket with a new
    // session number.
    ++session;
  }
  if (wake) wake->raise();
  wake.reset();
}

void ClientShared::setSocket(std::shared_ptr<Socket> next) {
  std::lock_guard<std::mutex> lock(sendLock);
  socket = std::move(next);
}

std::shared_ptr<Socket> ClientShared::sendTarget(int& sessionOut) const {
  std::lock_guard<std::mutex> lock(sendLock);
  if (state != Client::kConnected || !socket) return nullptr;
  sessionOut = session;
  return socket;
}

void ClientShared::fail(int s, NetEventCode code) {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  // If a send of session 3 fails after session 4 has begun, this stops it from ending session 4.
  // It also limits a session to one failure report.
  if (!isCurrent(s)) return;
  // Retired before the report, so the handler already sees an idle client. The mutex is recursive,
  // so the handler may call back into start or stop.
  retire();
  if (handler) handler->NetEvent(clientId, code);
}

Client& Client::getInstance() {
  static Client* main = new Client();
  return *main;
}

Client::Client() : shared_(std::make_shared<ClientShared>()), resolver_(resolveIpv4) {}

Client::~Client() {
  stopClient();
}

void Client::setAddress(const std::string& host, const std::string& port, int clientId) {
  host_ = host;
  port_ = port;
  clientId_ = clientId;
}

void Client::setResolver(Resolver resolver) {
  resolver_ = resolver ? std::move(resolver) : Resolver(resolveIpv4);
}

void Client::setSendTimeout(int milliseconds) {
  sendTimeoutMs_ = std::max(milliseconds, 1);
}

void Client::start(NetworkHandler* handler, const std::string& host, const std::string& port,
                   int clientId, int receiveBufferSize, int connectDelayMs) {
  setAddress(host, port, clientId);
  startClient(handler, receiveBufferSize, connectDelayMs);
}

void Client::startClient(NetworkHandler* handler, int bufferSize, int connectDelayMs) {
  stopClient();
  SessionWork work{.shared = shared_,
                   .bufferSize = bufferSize,
                   .connectDelayMs = connectDelayMs,
                   .host = host_,
                   .port = port_,
                   .sendTimeoutMs = sendTimeoutMs_,
                   .resolver = resolver_,
                   .wake = std::make_shared<WakeSignal>()};
  {
    std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
    shared_->handler = handler;
    shared_->clientId = clientId_;
    shared_->running = true;
    // Connecting from here on, so a send right after the start sees an attempt under way.
    shared_->state = kConnecting;
    shared_->wake = work.wake;
    work.session = shared_->session;
  }
  // Saved now because work is moved into the thread, and the catch block still needs the number.
  int session = work.session;
  // Counted before the thread exists, so a wait for threads cannot miss one about to run; a failed
  // creation takes the count back.
  countThreadStart();
  try {
    std::thread(runSession, std::move(work)).detach();
  } catch (const std::system_error&) {
    endThreadCount();
    shared_->fail(session, NetEventCode::ConnectFailed);
  }
}

void Client::stopClient() {
  std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
  // A failure leaves running set, so a stop after one still gets past this check and clears the
  // handler.
  if (!shared_->running) return;
  shared_->running = false;
  shared_->retire();
  shared_->handler = nullptr;
}

bool Client::sendData(const char* data, int length) {
  if (length <= 0) return length == 0;
  if (!data) return false;
  // Not the client mutex: the receive thread holds that for a whole NetData, and a send must
  // not wait for it. The shared socket stays open until this send lets go of it.
  int session = 0;
  std::shared_ptr<Socket> socket = shared_->sendTarget(session);
  if (!socket) return false;
  int sent = 0;
  while (sent < length) {
    ssize_t n = ::send(socket->fd(), data + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // One send may take only part: if 600 of 1000 bytes go, the next call offers 400 from offset
    // 600. Zero or an error other than an interruption ends the session.
    if (n <= 0) {
      shared_->fail(session, NetEventCode::SocketError);
      return false;
    }
    sent += static_cast<int>(n);
  }
  return true;
}

Client::State Client::getState() const {
  return static_cast<State>(shared_->state.load());
}

bool Client::isConnected() const {
  return getState() == kConnected;
}

bool Client::isConnecting() const {
  return getState() == kConnecting;
}

bool Client::isSleep() const {
  return getState() == kIdle;
}
