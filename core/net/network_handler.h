#pragma once

#include "core/net/net_event_code.h"

// What a socket client reports to: its connection events and the bytes it received.
class NetworkHandler {
 public:
  using NetEventCode = ::NetEventCode;

  virtual void NetEvent(int clientId, NetEventCode code) = 0;
  // Bytes from the start of the unread data; returns how many were consumed (0: wait for more).
  virtual int NetData(int clientId, char* data, int length) = 0;

 protected:
  ~NetworkHandler() = default;
};
