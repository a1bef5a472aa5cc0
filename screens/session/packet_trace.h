#pragma once

#include <string>

#include "core/protocol/send_packet.h"

class Packet;

// The trace of the game connection's packets: "<id> <command name> type=<frame> key=value ...",
// secrets masked (describeRequest). Ids the command table does not name go without a name.
std::string describePacket(const Packet& packet);

// "net in ..." for a packet handed to the current screen.
void tracePacketIn(const Packet& packet);
// "net out ..." for a sent packet; "net parked ..." for one kept until the key, "net failed ..."
// and "net dropped ..." for the others.
void tracePacketOut(const Packet& packet, protocol::SendResult result);
