#pragma once

#include "core/net/net_event_code.h"

// What a socket client (Client) reports to: its connection events and the bytes it received.
//
// Both calls run with the client's mutex held, and the client checks under that same hold that
// the call belongs to its current session: once stopClient (or a startClient that replaces the
// session) has returned, no call of the old session runs or starts. The mutex is re-entrant, so
// a handler may call its own client back (stop, send). The handler must not wait for another
// thread that takes the client's mutex; locks it takes inside come after the client's (the
// manager's queue lock, the session key, the cache store), and no thread may hold one of those
// while it calls into the client.
//
// NetEvent runs on the receive thread (Connected, ConnectFailed, receive errors) or on the
// thread whose send failed (SocketError). NetData runs on the receive thread only, for the
// unread bytes at the start of the receive buffer, and again after every call that consumed
// something, until a call consumes nothing; so a receive holding several frames hands each over
// before the next receive. Its answer:
//   > 0  the number of bytes consumed from the start of data (at most length);
//   0    nothing yet: the frame at the start is incomplete, call again when more bytes arrive;
//   kProtocolError (any negative answer, and an answer above length, count as one): the bytes
//        can never make a valid frame (for the game connection: a declared length that cannot
//        fit the receive buffer, or a frame the protocol cannot continue after). The client
//        ends the session as for a receive error: it goes idle, shuts the socket down, retires
//        the session and reports NetEventCode::SocketError (100003) once, within the same hold
//        of its mutex. No further NetData call is made for that session.
class NetworkHandler {
 public:
  using NetEventCode = ::NetEventCode;

  static constexpr int kProtocolError = -1;

  virtual void NetEvent(int clientId, NetEventCode code) = 0;
  virtual int NetData(int clientId, char* data, int length) = 0;

 protected:
  ~NetworkHandler() = default;
};
