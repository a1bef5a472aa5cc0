#pragma once

#include "core/net/net_event_code.h"

// What a socket client (Client) reports to: its connection events and the bytes it received.
//
// Both calls run with the client's mutex held, and the client checks under that same hold that
// the call belongs to its current session: once stopClient (or a startClient that replaces the
// session) has returned, no call of the old session runs or starts. The mutex is re-entrant, so
// a handler may call its own client back (stop, send). The handler must not wait for another
// thread that takes the client's mutex; locks it takes inside come after the client's (the
// manager's queue lock, the session key, the cache store).
//
// NetEvent runs on the receive thread (Connected, ConnectFailed, receive errors) or on the
// thread whose send failed (SocketError). NetData runs on the receive thread only.
class NetworkHandler {
 public:
  using NetEventCode = ::NetEventCode;

  // NetData's answer for bytes that can never become a frame (a declared length that the
  // receive buffer cannot hold): the client ends the session and reports SocketError to this
  // handler for it, inside the same hold of the mutex. Any negative answer, and an answer above
  // `length`, is taken the same way.
  static constexpr int kProtocolError = -1;

  virtual void NetEvent(int clientId, NetEventCode code) = 0;
  // Bytes from the start of the unread data; returns how many were consumed (0: wait for more,
  // kProtocolError: drop the connection). The client calls again while bytes remain and the
  // last call consumed some, so a receive holding several frames hands each over before the
  // next receive.
  virtual int NetData(int clientId, char* data, int length) = 0;

 protected:
  ~NetworkHandler() = default;
};
