#pragma once

// Connection events, queued to the screens as local event codes.
enum class NetEventCode : int {
  Connected = 100000,
  ConnectFailed = 100001,
  // Never raised by a socket client: queued by the manager when it drops the connection.
  ConnectionLost = 100002,
  SocketError = 100003,
};
