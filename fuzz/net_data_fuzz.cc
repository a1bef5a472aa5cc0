// SuperManager::NetData over any bytes, fed the way the socket client feeds it: a receive buffer
// of the game connection's size, filled in chunks (sizes drawn from the first input byte),
// compacted past 90% of its capacity, and handed over after each receive until a call consumes
// nothing. The answers must keep the contract: never more than was handed over, a consumed
// amount equal to the frame's size, and -1 (the connection ends) only for a header that cannot
// become a frame, a short key frame, or a full buffer.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/manager/super_manager.h"
#include "core/protocol/frame.h"

namespace {

class FuzzManager : public SuperManager {
 public:
  FuzzManager() = default;
};

FuzzManager& manager() {
  static FuzzManager* shared = new FuzzManager();
  return *shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static std::vector<char> buffer(protocol::kReceiveBufferSize);
  FuzzManager& handler = manager();
  const char zeroKey[16] = {};
  handler.setKey(zeroKey);  // every input starts as a fresh connection

  uint32_t seed = data[0] * 2654435761u + 1;
  const char* stream = reinterpret_cast<const char*>(data + 1);
  const size_t total = size - 1;
  const size_t capacity = buffer.size();
  size_t fed = 0;
  size_t position = 0;
  size_t unread = 0;
  bool open = true;
  while (open && fed < total) {
    // The client's validateSize.
    if (unread == 0) {
      position = 0;
    } else if (position + unread > capacity * 9 / 10) {
      std::memmove(buffer.data(), buffer.data() + position, unread);
      position = 0;
    }
    const size_t room = capacity - position - unread;
    if (room == 0) break;  // a frame that does not fit: the receive gets nothing and ends
    seed = seed * 1103515245u + 12345u;
    size_t chunk = (seed >> 16) % 4 == 0 ? (seed >> 8) % 4096 + 1 : (seed >> 8) % 64 + 1;
    chunk = std::min({chunk, room, total - fed});
    std::memcpy(buffer.data() + position + unread, stream + fed, chunk);
    fed += chunk;
    unread += chunk;
    while (unread > 0) {
      char* at = buffer.data() + position;
      const int expected = protocol::isPacket(at, static_cast<int>(unread));
      const int used = handler.NetData(0, at, static_cast<int>(unread));
      if (used < 0) {
        // A protocol error ends the connection; the header must be there.
        if (unread < static_cast<size_t>(protocol::kHeaderSize)) std::abort();
        open = false;
        break;
      }
      if (used == 0) {
        if (expected != 0) std::abort();
        break;
      }
      if (used != expected || static_cast<size_t>(used) > unread) std::abort();
      position += static_cast<size_t>(used);
      unread -= static_cast<size_t>(used);
    }
  }
  handler.clearQueue(false);
  return 0;
}
