/*
 * Works out the size of the frame at the start of a buffer from its five header bytes.
 */
#include "core/protocol/frame.h"

namespace protocol {

int isPacket(const char* data, int available, int capacity) {
  if (!data || available < kHeaderSize) return 0;
  const uint32_t length = readBig32(reinterpret_cast<const unsigned char*>(data) + 1);
  // Tested before the addition below, which could otherwise overflow int.
  if (capacity < kHeaderSize || length > 0x7fffffffu ||
      length > static_cast<uint32_t>(capacity - kHeaderSize)) {
    return -1;
  }
  const int size = static_cast<int>(length) + kHeaderSize;
  return available >= size ? size : 0;
}

}  // namespace protocol
