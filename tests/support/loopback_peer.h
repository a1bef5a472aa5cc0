#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace test {

using std::chrono::milliseconds;

// The far end of one TCP connection, for client tests. Every wait is bounded.
class PeerConnection {
 public:
  explicit PeerConnection(int fd) : fd_(fd) {}
  ~PeerConnection();
  PeerConnection(const PeerConnection&) = delete;
  PeerConnection& operator=(const PeerConnection&) = delete;

  // Writes every byte (no SIGPIPE); false when the connection is gone.
  bool send(const std::string& bytes);
  // Writes every byte as the client makes room, reading and dropping what it sends meanwhile;
  // false once the client has closed its end, the connection is gone or no room came within
  // the time. Unlike send, a writer that never reads learns of a client that has left: a client
  // that closed with its receive window shut never resets the connection, and a plain send
  // would wait on that window until the system gives the closed end up.
  bool sendWhileOpen(const std::string& bytes, milliseconds timeout);
  // Reads until `count` bytes arrived, the client closed or the time ran out.
  std::string read(size_t count, milliseconds timeout);
  // True once the client has closed its end (a read gives end of stream or a reset) within
  // the time; bytes that arrive first are dropped.
  bool waitClosed(milliseconds timeout);
  // Closes this end (a normal close: the client reads end of stream).
  void close();

 private:
  int fd_;
};

// A listening socket on 127.0.0.1 with a port of its own.
class LoopbackListener {
 public:
  explicit LoopbackListener(int backlog = 16);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  bool listening() const { return fd_ >= 0; }
  int port() const { return port_; }
  std::string portText() const { return std::to_string(port_); }
  // The next connection, or null when none came within the time.
  std::unique_ptr<PeerConnection> accept(milliseconds timeout);
  // Opens connections that are never accepted until the listener's queue is full; from then on
  // the system drops new connection requests, so a connect to the port hangs. Call once, on a
  // listener made with backlog 0.
  void fillBacklog();
  // The local ports of the connections fillBacklog opened.
  std::vector<int> fillerPorts() const;
  // Stops listening; connects to the port are refused from then on.
  void close();

 private:
  int fd_ = -1;
  int port_ = 0;
  int fillers_[4] = {-1, -1, -1, -1};
};

// A port on 127.0.0.1 that refuses connections: bound by a socket that never listens, so no
// other test can take it meanwhile.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int port() const { return port_; }
  std::string portText() const { return std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Connections of this network namespace toward 127.0.0.1:port still in their opening handshake (the
// system's table of TCP sockets), leaving out those from the local ports `except` (a listener's
// fillers, whose handshakes the system may still be settling).
int connectsPendingTo(int port, const std::vector<int>& except = {});

}  // namespace test
