#include "core/protocol/tea.h"

#include <cstring>

namespace {

constexpr uint32_t kDelta = 0x9E3779B9;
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

uint32_t readLittle(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

void TEA::setKey(const char* key) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(key);
  std::array<uint32_t, 4> words;
  for (int i = 0; i < 4; ++i) words[i] = readLittle(bytes + 4 * i);
  std::lock_guard lock(mutex_);
  key_ = words;
}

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

int TEA::encrypt(char* buffer, int length) const {
  auto* bytes = reinterpret_cast<unsigned char*>(buffer);
  const int size = blockSize(length);
  writeBig(bytes, static_cast<uint32_t>(length));
  std::memset(bytes + 4 + length, 0, static_cast<size_t>(size - 4 - length));
  const auto key = keyWords();
  for (int offset = 4; offset < size; offset += 8) encipherBlock(bytes + offset, key);
  return size;
}

int TEA::decrypt(char* block, int size) const {
  if (size < 4) return -1;
  auto* bytes = reinterpret_cast<unsigned char*>(block);
  const auto key = keyWords();
  for (int offset = 4; offset + 8 <= size; offset += 8) decipherBlock(bytes + offset, key);
  const uint32_t length = readBig(bytes);
  return length > 0x7fffffff ? -1 : static_cast<int>(length);
}
