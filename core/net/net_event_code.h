#pragma once

// Connection events, queued to the screens as local event codes.
enum class NetEventCode : int {
  Connected = 100000,
  ConnectFailed = 100001,
  // Never raised by a socket client: queued by the manager when it drops the connection.
  ConnectionLost = 100002,
  SocketError = 100003,
};

// Whether a local event code is one of the connection events.
constexpr bool isConnectionEvent(int code) {
  return code >= static_cast<int>(NetEventCode::Connected) &&
         code <= static_cast<int>(NetEventCode::SocketError);
}
