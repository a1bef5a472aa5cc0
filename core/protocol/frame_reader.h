#pragma once

#include <vector>

class CommandParser;
class Packet;
class Storage;
class TEA;

namespace protocol {

// The receive side of the game connection (the wire rules are in frame.h): one frame in, the
// packets it makes out. Receive thread only; the decipher buffer is its own and reused.
class FrameReader {
 public:
  // Session keys go to cipher, commands are read with parser (null: the shared one, taken at the
  // first command), large resources go to store (null: not stored, their "url" is ""). None is
  // owned.
  explicit FrameReader(TEA& cipher, CommandParser* parser = nullptr, Storage* store = nullptr);

  // Reads the frame at the start of data. Returns the bytes consumed (the frame's size), 0 while
  // the frame is incomplete, or -1 for a protocol error (nothing is consumed and the connection
  // must end). The packets of a consumed frame are appended to out in the order they are to be
  // queued, each with count 1 for the caller; a dropped frame appends none. The bytes of data
  // are only read.
  int read(const char* data, int available, std::vector<Packet*>& out);

 private:
  void readBlock(unsigned char type, const char* body, int size, std::vector<Packet*>& out);
  void readCommand(const char* text, int length, std::vector<Packet*>& out);
  void readResource(const char* body, int size, std::vector<Packet*>& out);

  TEA& cipher_;
  CommandParser* parser_;
  Storage* store_;
  std::vector<char> decipher_;
};

}  // namespace protocol
