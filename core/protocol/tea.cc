/*
 * Enciphers and deciphers bytes with a TEA variant, sixteen 8-byte blocks at a time where enough
 * are present. encrypt and decrypt deal with the length header and take one key snapshot, then go
 * through encipherBlocks or decipherBlocks to cipherBlocks, which splits the bytes into whole
 * groups and a tail. The group functions load words into vectors, run 32 rounds and store them
 * back. encipherBlock and decipherBlock do the same arithmetic on a single block, so a change to a
 * round must be made in both forms.
 */
#include "core/protocol/tea.h"

#include <cstring>

namespace {

constexpr uint32_t kDelta = 0x9E3779B9;
// The running sum after 32 rounds, cut to 32 bits: 0x9E3779B9 * 32 is 0x13C6EF3720, of which
// 0xC6EF3720 remains. Deciphering starts here and counts back to zero.
constexpr uint32_t kFinalSum = 0xC6EF3720;  // kDelta * 32

uint32_t readBig(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

void writeBig(unsigned char* p, uint32_t value) {
  p[0] = static_cast<unsigned char>(value >> 24);
  p[1] = static_cast<unsigned char>(value >> 16);
  p[2] = static_cast<unsigned char>(value >> 8);
  p[3] = static_cast<unsigned char>(value);
}

// For the key only, whose byte order differs from the data's: bytes 01 02 03 04 give 0x04030201
// here and 0x01020304 in readBig.
uint32_t readLittle(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Blocks are independent, so a group of sixteen runs the rounds side by side: the y and z words
// of the group fill vectors of eight lanes (AVX2, in the AVX2 build of the group functions) or
// of four (SSE2, NEON, or plain words where there is neither), and the several vectors of each
// keep the processor busy while one waits on its result.
constexpr int kGroupBlocks = 16;
constexpr size_t kGroupBytes = kGroupBlocks * 8;
using Lanes8 = uint32_t __attribute__((vector_size(8 * sizeof(uint32_t))));
using Lanes4 = uint32_t __attribute__((vector_size(4 * sizeof(uint32_t))));
using Key = std::array<uint32_t, 4>;

// The words of one group, y and z apart, in host order.
template <typename Lanes>
struct Group {
  // sizeof(Lanes) / 4 is the lane count, so sixteen blocks take 16 / 4 = 4 vectors of Lanes4 or 16
  // / 8 = 2 of Lanes8.
  static constexpr int kVectors = kGroupBlocks / static_cast<int>(sizeof(Lanes) / 4);
  Lanes y[kVectors];
  Lanes z[kVectors];
};

// Byte order is settled in plain arrays first, then the words are copied into the vectors in block
// order. With Lanes4, block 6 lands in lane 2 of vector 1.
template <typename Lanes>
[[gnu::always_inline]] inline void loadGroup(const unsigned char* bytes, Group<Lanes>& group) {
  alignas(sizeof(Lanes)) uint32_t y[kGroupBlocks];
  alignas(sizeof(Lanes)) uint32_t z[kGroupBlocks];
  for (int i = 0; i < kGroupBlocks; ++i) {
    y[i] = readBig(bytes + 8 * i);
    z[i] = readBig(bytes + 8 * i + 4);
  }
  std::memcpy(group.y, y, sizeof y);
  std::memcpy(group.z, z, sizeof z);
}

template <typename Lanes>
[[gnu::always_inline]] inline void storeGroup(unsigned char* bytes, const Group<Lanes>& group) {
  alignas(sizeof(Lanes)) uint32_t y[kGroupBlocks];
  alignas(sizeof(Lanes)) uint32_t z[kGroupBlocks];
  std::memcpy(y, group.y, sizeof y);
  std::memcpy(z, group.z, sizeof z);
  for (int i = 0; i < kGroupBlocks; ++i) {
    writeBig(bytes + 8 * i, y[i]);
    writeBig(bytes + 8 * i + 4, z[i]);
  }
}

// Every round exactly as encipherBlock's, lane by lane.
template <typename Lanes>
[[gnu::always_inline]] inline void encipherGroup(Group<Lanes>& g, const Key& k) {
  constexpr int kVectors = Group<Lanes>::kVectors;
  uint32_t sum = 0;
  for (int round = 0; round < 32; ++round) {
    sum += kDelta;
    // The y vectors are all finished before the z loop starts, because each z step reads the y
    // just updated. Within one loop the vectors don't depend on each other. Additions wrap modulo
    // 2^32, which the cipher relies on.
    for (int v = 0; v < kVectors; ++v) {
      g.y[v] += (((g.z[v] >> 5) ^ sum) + k[1]) + (((g.z[v] << 4) + k[0]) ^ g.z[v]);
    }
    for (int v = 0; v < kVectors; ++v) {
      g.z[v] += (((g.y[v] >> 5) ^ sum) + k[3]) + (((g.y[v] << 4) + k[2]) ^ g.y[v]);
    }
  }
}

// Undoes encipherGroup by running its steps backwards: z before y, subtraction for addition, and
// sum lowered only after both have used it.
template <typename Lanes>
[[gnu::always_inline]] inline void decipherGroup(Group<Lanes>& g, const Key& k) {
  constexpr int kVectors = Group<Lanes>::kVectors;
  uint32_t sum = kFinalSum;
  for (int round = 0; round < 32; ++round) {
    for (int v = 0; v < kVectors; ++v) {
      g.z[v] -= (((g.y[v] >> 5) ^ sum) + k[3]) + (((g.y[v] << 4) + k[2]) ^ g.y[v]);
    }
    for (int v = 0; v < kVectors; ++v) {
      g.y[v] -= (((g.z[v] >> 5) ^ sum) + k[1]) + (((g.z[v] << 4) + k[0]) ^ g.z[v]);
    }
    sum -= kDelta;
  }
}

// Whole groups of `groups` x kGroupBytes bytes in place.
template <typename Lanes, bool kEncipher>
[[gnu::always_inline]] inline void cipherGroups(unsigned char* bytes, size_t groups, const Key& k) {
  for (size_t i = 0; i < groups; ++i, bytes += kGroupBytes) {
    Group<Lanes> group;
    loadGroup(bytes, group);
    if constexpr (kEncipher) {
      encipherGroup(group, k);
    } else {
      decipherGroup(group, k);
    }
    storeGroup(bytes, group);
  }
}

void encipherGroupsPortable(unsigned char* bytes, size_t groups, const Key& k) {
  cipherGroups<Lanes4, true>(bytes, groups, k);
}
void decipherGroupsPortable(unsigned char* bytes, size_t groups, const Key& k) {
  cipherGroups<Lanes4, false>(bytes, groups, k);
}

using GroupsFunction = void (*)(unsigned char*, size_t, const Key&);

#if defined(__x86_64__) && defined(__GNUC__)
// The templates are forced inline so that their rounds are compiled inside this wrapper, under its
// AVX2 target. It may run only where hasAvx2() is true.
__attribute__((target("avx2"))) void encipherGroupsAvx2(unsigned char* bytes, size_t groups,
                                                        const Key& k) {
  cipherGroups<Lanes8, true>(bytes, groups, k);
}
__attribute__((target("avx2"))) void decipherGroupsAvx2(unsigned char* bytes, size_t groups,
                                                        const Key& k) {
  cipherGroups<Lanes8, false>(bytes, groups, k);
}

// The processor is asked on the first call and the answer kept; a function-local static is
// initialised once even when two threads arrive together.
bool hasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

GroupsFunction encipherGroups() {
  return hasAvx2() ? encipherGroupsAvx2 : encipherGroupsPortable;
}
GroupsFunction decipherGroups() {
  return hasAvx2() ? decipherGroupsAvx2 : decipherGroupsPortable;
}
#else
GroupsFunction encipherGroups() {
  return encipherGroupsPortable;
}
GroupsFunction decipherGroups() {
  return decipherGroupsPortable;
}
#endif

// Below this many blocks a short tail goes one block at a time; from it on the tail is padded to
// a group in a scratch copy, which is quicker than its blocks one by one.
constexpr size_t kPaddedTailBlocks = 3;

// groups and one must work in the same direction. For 300 bytes, two groups cover 256, five more
// blocks go through the padded scratch copy, and the last 4 bytes stay untouched. For 20 bytes
// there is no group: two blocks go singly and again 4 bytes stay.
void cipherBlocks(unsigned char* bytes, size_t size, const Key& k, GroupsFunction groups,
                  void (*one)(unsigned char*, const Key&)) {
  const size_t whole = size / kGroupBytes;
  if (whole) groups(bytes, whole, k);
  bytes += whole * kGroupBytes;
  const size_t tailBlocks = (size - whole * kGroupBytes) / 8;
  if (tailBlocks >= kPaddedTailBlocks) {
    // Blocks don't affect each other, so the zero blocks that fill up the group leave the tail's
    // results unchanged and are simply not copied back.
    unsigned char scratch[kGroupBytes] = {};
    std::memcpy(scratch, bytes, tailBlocks * 8);
    groups(scratch, 1, k);
    std::memcpy(bytes, scratch, tailBlocks * 8);
    return;
  }
  for (size_t i = 0; i < tailBlocks; ++i) one(bytes + 8 * i, k);
}

}  // namespace

// Reads 16 raw bytes, zeros included, so key is not a C string. The words are assembled first and
// the lock is held just for the copy.
void TEA::setKey(const char* key) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(key);
  std::array<uint32_t, 4> words;
  for (int i = 0; i < 4; ++i) words[i] = readLittle(bytes + 4 * i);
  std::lock_guard lock(mutex_);
  key_ = words;
}

// Returns a copy, so a cipher call keeps one key for all its blocks even if setKey runs meanwhile.
std::array<uint32_t, 4> TEA::keyWords() const {
  std::lock_guard lock(mutex_);
  return key_;
}

void TEA::encipherBlock(unsigned char* block, const std::array<uint32_t, 4>& k) {
  uint32_t y = readBig(block);
  uint32_t z = readBig(block + 4);
  uint32_t sum = 0;
  for (int round = 0; round < 32; ++round) {
    sum += kDelta;
    y += (((z >> 5) ^ sum) + k[1]) + (((z << 4) + k[0]) ^ z);
    z += (((y >> 5) ^ sum) + k[3]) + (((y << 4) + k[2]) ^ y);
  }
  writeBig(block, y);
  writeBig(block + 4, z);
}

void TEA::decipherBlock(unsigned char* block, const std::array<uint32_t, 4>& k) {
  uint32_t y = readBig(block);
  uint32_t z = readBig(block + 4);
  uint32_t sum = kFinalSum;
  for (int round = 0; round < 32; ++round) {
    z -= (((y >> 5) ^ sum) + k[3]) + (((y << 4) + k[2]) ^ y);
    y -= (((z >> 5) ^ sum) + k[1]) + (((z << 4) + k[0]) ^ z);
    sum -= kDelta;
  }
  writeBig(block, y);
  writeBig(block + 4, z);
}

void TEA::encipherBlocks(unsigned char* bytes, size_t size, const std::array<uint32_t, 4>& key) {
  cipherBlocks(bytes, size, key, encipherGroups(), encipherBlock);
}

void TEA::decipherBlocks(unsigned char* bytes, size_t size, const std::array<uint32_t, 4>& key) {
  cipherBlocks(bytes, size, key, decipherGroups(), decipherBlock);
}

// For 5 bytes of plaintext the block is 4 + 8 = 12 bytes: the header holds 5, the text lies at
// offsets 4 to 8, and 9 to 11 are zeroed. Only the 8 bytes after the header are enciphered.
int TEA::encrypt(char* buffer, int length) const {
  auto* bytes = reinterpret_cast<unsigned char*>(buffer);
  const int size = blockSize(length);
  writeBig(bytes, static_cast<uint32_t>(length));
  std::memset(bytes + 4 + length, 0, static_cast<size_t>(size - 4 - length));
  encipherBlocks(bytes + 4, static_cast<size_t>(size - 4), keyWords());
  return size;
}

int TEA::decrypt(char* block, int size) const {
  if (size < 4) return -1;
  auto* bytes = reinterpret_cast<unsigned char*>(block);
  decipherBlocks(bytes + 4, static_cast<size_t>(size - 4), keyWords());
  const uint32_t length = readBig(bytes);
  // A length with the top bit set would turn negative as an int, so it is reported as the same -1
  // as a short block.
  return length > 0x7fffffff ? -1 : static_cast<int>(length);
}
