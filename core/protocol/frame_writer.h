#pragma once

#include <string>
#include <vector>

class CommandParser;
class Packet;
class TEA;

namespace protocol {

// The send side's framing (wire rules in frame.h): a packet's frame, built in one buffer that
// is allocated on the first frame and reused. Main thread only.
//
// Body: the byte payload when the packet has one (enciphered as a block when its encrypt flag
// is set, else as it is); else the JSON body as compact JSON text, enciphered; else the XML
// command text (CommandParser::packCommand), enciphered. The type byte is the packet's type.
class FrameWriter {
 public:
  // The frame of packet, or -1 when it is refused: an enciphered block over kBodyBufferSize or a
  // frame over kFrameBufferSize. The frame lies at data() and stays valid until the next write.
  int write(const Packet& packet, const TEA& cipher, const CommandParser& parser);
  const char* data() const { return frame_.data(); }

 private:
  int finishBlock(int plainLength, const TEA& cipher);

  std::vector<char> frame_;
  std::string text_;
};

}  // namespace protocol
