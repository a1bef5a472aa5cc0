#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

// The session cipher: a TEA variant on 8-byte blocks, no chaining.
//
// Key: 16 bytes read as four 32-bit words k0..k3, little-endian (k0 = bytes 0-3). Data words are
// read and written big-endian. Until the first key frame of the process the key is all zeros; a
// new key replaces it and it is never reset, so the next connection's key request goes out under
// the previous connection's key.
//
// Enciphered block: a 4-byte big-endian plaintext length L, then 8 x ceil(L / 8) bytes of
// ciphertext of the plaintext zero-padded to a multiple of 8. L = 0 gives a 4-byte block.
//
// The key is written by the receive thread and read by the main thread, so it sits behind a lock;
// each call works on a snapshot.
class TEA {
 public:
  static constexpr int kKeySize = 16;

  // Size of the block for a plaintext of `length` bytes.
  static constexpr int blockSize(int length) { return 4 + (length + 7) / 8 * 8; }

  void setKey(const char* key);
  std::array<uint32_t, 4> keyWords() const;

  // The plaintext lies 4 bytes into `buffer`; writes the header, pads and enciphers in place.
  // The buffer must hold blockSize(length) bytes. Returns the block size.
  int encrypt(char* buffer, int length) const;

  // Deciphers in place the whole 8-byte blocks after the 4-byte header and returns the header's
  // length, or -1 when `size` is below 4 or the length has its top bit set.
  int decrypt(char* block, int size) const;

  // One block in place (8 bytes), exposed for tests and tools.
  static void encipherBlock(unsigned char* block, const std::array<uint32_t, 4>& key);
  static void decipherBlock(unsigned char* block, const std::array<uint32_t, 4>& key);

  // The whole 8-byte blocks of `size` bytes in place, any alignment; a partial block at the end
  // is left as it is. Several blocks go through the rounds side by side (in vector registers:
  // AVX2 where the processor has it), with the same output as one block after the other.
  static void encipherBlocks(unsigned char* bytes, size_t size, const std::array<uint32_t, 4>& key);
  static void decipherBlocks(unsigned char* bytes, size_t size, const std::array<uint32_t, 4>& key);

 private:
  mutable std::mutex mutex_;
  std::array<uint32_t, 4> key_{};
};
