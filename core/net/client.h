#pragma once

#include <netinet/in.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/manager/ports.h"
#include "core/net/network_handler.h"

struct ClientShared;

// A TCP client with one detached receive thread per session. startClient begins a session:
// its thread waits the connect delay, tries every IPv4 address of host and port in order (two
// attempts), reports Connected or ConnectFailed, then receives into a NetBuffer and hands the
// bytes to the handler's NetData until it consumes nothing. Every stop and every failure ends
// the session (the session counter moves on); the old thread notices and ends without
// reporting anything more. sendData writes on the caller's thread.
//
// Stopping wakes the old thread at once wherever it waits (connect delay, connect, receive):
// its socket is shut down and its wake signal raised. The state the thread uses (mutex, session,
// handler, socket) lives in a shared object that the thread co-owns, so a Client may be
// destroyed at any time: the destructor stops the session, and the thread, once woken, ends on
// its own without touching the Client. The handler is not owned; after stopClient returns it is
// never called for the stopped session, so it may go away then.
//
// Threads: startClient, stopClient, setAddress and setResolver from one thread (the main
// thread); sendData and the queries from any thread.
class Client final : public MainConnection {
 public:
  enum State { kIdle = 0, kConnecting = 1, kConnected = 2 };
  static constexpr int kAttempts = 2;
  // By default a send that makes no progress for this long ends the connection (SocketError)
  // rather than blocking its caller for good.
  static constexpr int kSendTimeoutMs = 10000;

  using Resolver =
      std::function<std::vector<sockaddr_in>(const std::string& host, const std::string& port)>;

  // The main game connection: made on first use, kept for the whole process.
  static Client& getInstance();
  // Receive threads of every client still running; waitForThreads waits (at most timeout) until
  // none is left. For tests and orderly shutdown.
  static int liveThreads();
  static bool waitForThreads(std::chrono::milliseconds timeout);

  Client();
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Takes effect at the next startClient.
  void setAddress(const std::string& host, const std::string& port, int clientId);
  // Stops any running session, then starts a new one reporting to handler, with a receive buffer
  // of bufferSize bytes and connectDelayMs before each attempt.
  void startClient(NetworkHandler* handler, int bufferSize, int connectDelayMs);
  // Ends the running session; nothing of it is reported after this returns. Nothing when no
  // session was started since the last stop.
  void stopClient();
  // Sends all bytes on the caller's thread (never raising SIGPIPE). False when not connected
  // or when the send failed; a failure ends the session and reports SocketError for it.
  bool sendData(const char* data, int length) override;

  bool isConnected() const override;
  bool isConnecting() const;
  bool isSleep() const;
  State getState() const;
  int getClientId() const { return clientId_; }

  // Name lookup used by later sessions; resolveIpv4 by default.
  void setResolver(Resolver resolver);
  // The send time-out of later sessions (at least 1 ms).
  void setSendTimeout(int milliseconds);

  // MainConnection, for the manager.
  void stop() override { stopClient(); }
  void start(NetworkHandler* handler, const std::string& host, const std::string& port,
             int clientId, int receiveBufferSize, int connectDelayMs) override;
  bool isIdle() const override { return isSleep(); }

 private:
  std::shared_ptr<ClientShared> shared_;
  std::string host_;
  std::string port_;
  int clientId_ = 0;
  Resolver resolver_;
  int sendTimeoutMs_ = kSendTimeoutMs;
};
