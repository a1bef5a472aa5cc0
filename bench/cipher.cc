// The session cipher as the receive and send paths run it, against the plain loop of one 8-byte
// block after the other (tea_reference.h), on frames of 64 KiB and 1 MiB, in the same run. Prints
// each speed-up (plain loop time / cipher time) as the median of interleaved repetitions; the
// aim is at least 3.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/interleaved_ratio.h"
#include "core/protocol/tea.h"
#include "core/protocol/tea_reference.h"

namespace {

constexpr std::array<uint32_t, 4> kKey = {0x13121110, 0x17161514, 0x1b1a1918, 0x1f1e1d1c};

std::vector<unsigned char> bytesOf(size_t size) {
  std::vector<unsigned char> bytes(size);
  uint32_t seed = 22;
  for (unsigned char& byte : bytes) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<unsigned char>(seed >> 16);
  }
  return bytes;
}

// Both forms must agree on the bytes, or the comparison means nothing.
bool sameOutput(size_t size) {
  std::vector<unsigned char> ours = bytesOf(size);
  std::vector<unsigned char> plain = ours;
  TEA::decipherBlocks(ours.data(), ours.size(), kKey);
  tea_reference::decipher(plain.data(), plain.size(), kKey);
  if (ours != plain) return false;
  TEA::encipherBlocks(ours.data(), ours.size(), kKey);
  tea_reference::encipher(plain.data(), plain.size(), kKey);
  return ours == plain;
}

}  // namespace

int main() {
  bench::RatioTable table("cipher");
  for (size_t size : {size_t{64} << 10, size_t{1} << 20}) {
    if (!sameOutput(size)) {
      std::fprintf(stderr, "the cipher and the one-block loop disagree at %zu bytes\n", size);
      return 1;
    }
    std::vector<unsigned char> buffer = bytesOf(size);
    const std::string what = size < (1 << 20) ? "64 KiB" : "1 MiB";
    for (bool decipher : {true, false}) {
      auto ours = [&] {
        if (decipher) {
          TEA::decipherBlocks(buffer.data(), buffer.size(), kKey);
        } else {
          TEA::encipherBlocks(buffer.data(), buffer.size(), kKey);
        }
      };
      auto plain = [&] {
        if (decipher) {
          tea_reference::decipher(buffer.data(), buffer.size(), kKey);
        } else {
          tea_reference::encipher(buffer.data(), buffer.size(), kKey);
        }
      };
      const bench::Interleaved run = bench::measureInterleaved(plain, ours, 7, 0.05);
      const double mb = static_cast<double>(size) / 1e6;
      std::printf("%s %s: cipher %.0f MB/s, one-block loop %.0f MB/s\n",
                  decipher ? "decipher" : "encipher", what.c_str(), mb / (run.baseNs.median * 1e-9),
                  mb / (run.valueNs.median * 1e-9));
      table.add(std::string(decipher ? "decipher " : "encipher ") + what +
                    ": one-block loop / cipher (speed-up)",
                run.ratio, bench::Aim::atLeast(3));
    }
  }
  table.finish();
  return 0;
}
