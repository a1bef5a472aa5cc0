/*
 * Sends one request packet, or settles what happens to it while there is no open connection. The
 * shorter sendPacket supplies a static writer and the process's parser, then calls the longer one.
 * That one frames the packet with the manager as cipher, hands the bytes to sendData, and maps
 * each outcome to a SendResult.
 */
#include "core/protocol/send_packet.h"

#include <string>

#include "core/manager/ports.h"
#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "core/protocol/command_parser.h"
#include "core/protocol/frame_writer.h"
#include "core/trace/trace.h"

namespace protocol {

bool opensConnection(int command) {
  return command == 34 || command == 37 || command == 74 || command == 146;
}

SendResult sendPacket(Packet* packet, MainConnection* connection, SuperManager& manager,
                      const PacketCacheHook& cacheHook) {
  static FrameWriter writer;  // main thread only
  return sendPacket(packet, connection, manager, cacheHook, writer, *CommandParser::getInstance());
}

SendResult sendPacket(Packet* packet, MainConnection* connection, SuperManager& manager,
                      const PacketCacheHook& cacheHook, FrameWriter& writer,
                      const CommandParser& parser) {
  if (!packet) return SendResult::Refused;
  if (connection && connection->isConnected()) {
    const int size = writer.write(*packet, manager, parser);
    if (size < 0) {
      trace::emit("net", "refused packet " + std::to_string(packet->getName()) +
                             ": too large for the send buffers");
      return SendResult::Refused;
    }
    return connection->sendData(writer.data(), size) ? SendResult::Sent : SendResult::Failed;
  }
  if ((!connection || connection->isIdle()) && opensConnection(packet->getName())) {
    manager.startNetwork();
    // The hook may be empty: the network still starts and the result is still Opening, but nothing
    // here keeps the packet for later.
    if (cacheHook) cacheHook(packet);
    return SendResult::Opening;
  }
  manager.clearQueue(true);
  return SendResult::Dropped;
}

}  // namespace protocol
