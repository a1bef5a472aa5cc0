#pragma once

#include <functional>

class CommandParser;
class MainConnection;
class Packet;
class SuperManager;

namespace protocol {

class FrameWriter;

enum class SendResult {
  Sent,     // framed and handed to the connection
  Failed,   // framed, but the send failed: the connection ends and reports 100003
  Opening,  // no connection: one was started and the packet went to the packet cache
  Dropped,  // no connection (or one still opening): the queues were cleared, 100002 follows
  Refused,  // too large for the send buffers; nothing was sent, the connection stays
};

// Receives the packet that waits for the session key; it retains what it keeps.
using PacketCacheHook = std::function<void(Packet*)>;

// Commands that open the connection themselves when sent while it is down: login, sign-up,
// user-name choice by SMS and quick registration.
bool opensConnection(int command);

// The send path of every request (main thread). Connected: the packet's frame is written with
// the manager's session key and the connection's sendData. Not connected: when the connection
// is idle and the command opens a connection, manager.startNetwork() and the packet goes to
// cacheHook; otherwise manager.clearQueue(true). A null connection counts as idle. The shared
// frame writer and command parser are used unless others are given.
SendResult sendPacket(Packet* packet, MainConnection* connection, SuperManager& manager,
                      const PacketCacheHook& cacheHook);
SendResult sendPacket(Packet* packet, MainConnection* connection, SuperManager& manager,
                      const PacketCacheHook& cacheHook, FrameWriter& writer,
                      const CommandParser& parser);

}  // namespace protocol
