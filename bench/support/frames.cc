/*
 * Makes enciphered frames for the benchmarks, using one shared manager for the key. A frame is a
 * type byte, a four-byte big-endian size and the body.
 */
#include "bench/support/frames.h"

#include <cstdint>

#include "core/manager/super_manager.h"
#include "core/protocol/frame.h"
#include "core/protocol/tea.h"

namespace bench {
namespace {

class BenchManager : public SuperManager {
 public:
  BenchManager() = default;
};

}  // namespace

SuperManager& benchManager() {
  // Made on the first call and never deleted, so no destructor runs at exit.
  static BenchManager* shared = [] {
    auto* made = new BenchManager();
    const char key[16] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                          0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f};
    made->setKey(key);
    return made;
  }();
  return *shared;
}

std::string makeFrame(int type, const std::string& plaintext) {
  std::string frame(5 + static_cast<size_t>(TEA::blockSize(static_cast<int>(plaintext.size()))),
                    '\0');
  // The body starts at 5, but the plaintext goes in at 9: encrypt is handed the body's start with
  // the text four bytes in.
  frame.replace(9, plaintext.size(), plaintext);
  const int size = benchManager().encrypt(frame.data() + 5, static_cast<int>(plaintext.size()));
  frame[0] = static_cast<char>(type);
  // Fills bytes 1 to 4 with the size encrypt returned, not the plaintext's length.
  protocol::writeBig32(reinterpret_cast<unsigned char*>(frame.data()) + 1,
                       static_cast<uint32_t>(size));
  return frame;
}

}  // namespace bench
