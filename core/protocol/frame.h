#pragma once

#include <cstdint>

// The game connection's wire format, both directions.
//
// Frame: a 1-byte frame type, a 4-byte unsigned big-endian body length N, then N body bytes.
// Every integer on the wire is big-endian. A frame is complete when all N + 5 bytes have
// arrived; fewer bytes are not an error, the reader waits (4 bytes or fewer are never a frame).
// A frame must fit the receiver's buffer whole, header included: for the game connection
// N + 5 <= 1,048,576. A header whose N has the top bit set, or whose frame cannot fit, is a
// protocol error as soon as the five header bytes are there: the connection ends with
// SocketError (100003) instead of filling the buffer first.
//
// Types and bodies:
//   0 XML       an enciphered block holding one command text (or a batch: a nameless root
//               element around command elements).
//   1 RESOURCE  server to client: a resource record, plain; client to server: a byte payload,
//               enciphered as a block or plain, as the packet's encrypt flag says.
//   2 NOTIFY    server to client: a plain text message.
//   3 KEY       server to client: the 16-byte session key first, plain; client to server: the
//               key request, an enciphered block (command 0 without attributes).
//   4           sent by nobody; received, it is read as a key frame, as is every type above 5.
//   5 JSON      an enciphered block holding one JSON text.
//
// Enciphered block (the cipher is in tea.h): a 4-byte plaintext length L, then 8 x ceil(L / 8)
// bytes of ciphertext of the zero-padded plaintext; L = 0 gives 4 bytes. On receipt only the
// whole 8-byte blocks after the header are deciphered, and L is taken as at most their count
// (a block cut short yields the plaintext that arrived). A body shorter than 4 bytes is refused
// (the frame is dropped, the connection stays).
//
// A command text that is not one well-formed XML document, or holds no element, is dropped; a
// nameless root element is a batch, whose elements are queued one by one in document order.
//
// Resource record: 10 bytes not read, a 2-byte version length V and V bytes of version text, a
// 2-byte key length K and K bytes of key text, 1 byte not read, then the data: the remaining
// N - 15 - V - K bytes. A record whose lengths run past its body is dropped (the connection
// stays).
//
// Key frame: a body shorter than 16 bytes cannot set a key, and every later frame would be read
// under the wrong one; it is a protocol error.
//
// Sending: an enciphered block may take at most 102,400 bytes (header and padding included) and
// a frame at most 512,000; a larger request is refused and nothing is sent.
namespace protocol {

enum FrameType : unsigned char {
  kFrameXml = 0,
  kFrameResource = 1,
  kFrameNotify = 2,
  kFrameKey = 3,
  kFrameJsonUnused = 4,
  kFrameJson = 5,
};

inline constexpr int kHeaderSize = 5;
inline constexpr int kKeySize = 16;
inline constexpr int kBlockHeaderSize = 4;
// The game connection's receive buffer; every frame must fit it whole.
inline constexpr int kReceiveBufferSize = 1048576;
inline constexpr int kFrameBufferSize = 512000;
inline constexpr int kBodyBufferSize = 102400;
// Resource data longer than this goes to the cache store.
inline constexpr int kResourceKeepLimit = 1024;

inline uint32_t readBig32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

inline uint32_t readBig16(const unsigned char* p) {
  return uint32_t{p[0]} << 8 | uint32_t{p[1]};
}

inline void writeBig32(unsigned char* p, uint32_t value) {
  p[0] = static_cast<unsigned char>(value >> 24);
  p[1] = static_cast<unsigned char>(value >> 16);
  p[2] = static_cast<unsigned char>(value >> 8);
  p[3] = static_cast<unsigned char>(value);
}

// The frame at the start of data: its whole size N + 5 when all of it has arrived; 0 while it is
// incomplete (always for 4 bytes or fewer); -1 when the header declares a frame that can never
// be complete in a buffer of `capacity` bytes (top bit set, or N + 5 > capacity).
int isPacket(const char* data, int available, int capacity = kReceiveBufferSize);

}  // namespace protocol
