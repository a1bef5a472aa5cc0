/*
 * Turns packets into single trace lines under "net". Both trace functions check that tracing is on
 * before any text is built, so a packet costs little otherwise.
 */
#include "screens/session/packet_trace.h"

#include "core/message/packet.h"
#include "core/protocol/command_parser.h"
#include "core/request/request_trace.h"
#include "core/trace/trace.h"

std::string describePacket(const Packet& packet) {
  std::string line = describeRequest(packet);
  const int id = packet.getName();
  if (id < 0) return line;
  const CommandParser& parser = *CommandParser::getInstance();
  const std::string& name = parser.getName(id);
  // The name must map back to the same id, or the line keeps the id alone.
  if (name.empty() || parser.getName(name) != id) return line;
  // The name goes in after the first word, so "34 type=1" becomes "34 <name> type=1"; a line
  // without a space gets it at the end.
  const size_t end = line.find(' ');
  return line.insert(end == std::string::npos ? line.size() : end, " " + name);
}

void tracePacketIn(const Packet& packet) {
  if (trace::enabled()) trace::emit("net", "in " + describePacket(packet));
}

void tracePacketOut(const Packet& packet, protocol::SendResult result) {
  if (!trace::enabled()) return;
  const char* what = "out ";
  switch (result) {
    case protocol::SendResult::Sent:
      break;
    case protocol::SendResult::Opening:
      what = "parked ";
      break;
    case protocol::SendResult::Failed:
      what = "failed ";
      break;
    case protocol::SendResult::Dropped:
      what = "dropped ";
      break;
    case protocol::SendResult::Refused:
      return;  // the frame writer has said why
  }
  trace::emit("net", what + describePacket(packet));
}
