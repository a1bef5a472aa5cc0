#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "core/net/client.h"
#include "core/net/network_handler.h"
#include "core/net/socket.h"
#include "core/net/wake_signal.h"

// The part of a Client that its receive threads use, co-owned by them. Inside the client only.
struct ClientShared {
  // Guards everything below except state, and is held for every handler call. Re-entrant so a
  // handler may call its client back.
  std::recursive_mutex mutex;
  // Guards session and socket for a send, which must never wait for a handler call (a NetData
  // may take hundreds of milliseconds). Both are written holding mutex and then sendLock, and
  // read holding either one. Taken after mutex, never before; nothing is called while held.
  mutable std::mutex sendLock;
  int session = 0;
  bool running = false;
  NetworkHandler* handler = nullptr;
  int clientId = 0;
  // The current session's socket (connecting or connected) and wake signal.
  std::shared_ptr<Socket> socket;
  std::shared_ptr<WakeSignal> wake;
  // Written under the mutex; read without it.
  std::atomic<int> state{Client::kIdle};

  // Under the mutex.
  bool isCurrent(int s) const { return running && session == s; }
  // Under the mutex: replaces the session's socket.
  void setSocket(std::shared_ptr<Socket> next);
  // Without the mutex: the connected socket and its session, or null when not connected.
  std::shared_ptr<Socket> sendTarget(int& sessionOut) const;
  // Under the mutex: idle, the socket shut down and let go, the wake signal raised, the session
  // moved on.
  void retire();
  // Ends session s and reports code for it, under one hold of the mutex; nothing when s is
  // no longer current.
  void fail(int s, NetEventCode code);
};

// What one session's receive thread starts from.
struct SessionWork {
  std::shared_ptr<ClientShared> shared;
  int session = 0;
  int bufferSize = 0;
  int connectDelayMs = 0;
  std::string host;
  std::string port;
  int sendTimeoutMs = Client::kSendTimeoutMs;
  Client::Resolver resolver;
  std::shared_ptr<WakeSignal> wake;
};

// The receive thread's body. countThreadStart comes first, on the starting thread; the body
// (or a thread that never started, through endThreadCount) balances it.
void runSession(SessionWork work);
void countThreadStart();
void endThreadCount();
