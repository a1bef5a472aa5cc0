#pragma once

#include "core/net/net_event_code.h"

// What a socket client reports to: its connection events and the bytes it received.
//
// The client calls NetData on its receive thread, with its own mutex held, for the unread bytes
// at the start of its receive buffer, and again after every call that consumed something, until
// a call consumes nothing. The return value is:
//   > 0  the number of bytes consumed from the start of data (at most length);
//   0    nothing yet: the frame at the start is incomplete, call again when more bytes arrive;
//   -1   protocol error: the bytes can never make a valid frame (for the game connection: a
//        declared length that cannot fit the receive buffer, or a frame the protocol cannot
//        continue after). The client ends the session as it does for a receive error: it goes
//        idle, closes the socket, retires the session and reports NetEventCode::SocketError
//        (100003) once, after releasing its mutex. No further NetData call is made for that
//        session, and the handler does not read the buffer again.
class NetworkHandler {
 public:
  using NetEventCode = ::NetEventCode;

  static constexpr int kProtocolError = -1;

  virtual void NetEvent(int clientId, NetEventCode code) = 0;
  virtual int NetData(int clientId, char* data, int length) = 0;

 protected:
  ~NetworkHandler() = default;
};
