#pragma once

class LocalEvent;
class Packet;

// What the manager calls on the current screen, on the main thread only. The packet or event is
// valid for the call; a screen that keeps it retains it.
class AbstractScreen {
 public:
  virtual ~AbstractScreen() = default;

  virtual void RecvPacket(Packet* packet) = 0;
  virtual void RecvEvent(LocalEvent* event) = 0;
  virtual void onPause() = 0;
  virtual void onResume() = 0;
  virtual void onPingChanged(bool fine) = 0;
};
