#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/object.h"

// The growable byte buffer in which the program writes and reads its own binary files.
//
// Layout, all little-endian:
//   short   2 bytes, signed
//   int     4 bytes, signed
//   string  a short holding the byte length L, then L bytes of UTF-8 text, no terminator
//
// Writes go at the position and grow the buffer when needed: the new capacity is the larger of
// capacity * 1.25 (truncated) and position + n. Reads go at the position too and are checked
// against the capacity: a read that would pass it returns 0 or "" and leaves the position at the
// end, so every later read fails as well; nothing is read beyond the buffer. A string whose
// length reads as negative is treated the same way (a broken record).
class DataBuffer : public engine::Object {
 public:
  // Longest string a record holds: its length is read back as a signed short.
  static constexpr int kMaxString = 32767;

  // An empty buffer of that capacity (negative counts as 0), position 0.
  explicit DataBuffer(int capacity);
  // The whole file at path; capacity 0 when it is missing or unreadable.
  explicit DataBuffer(const std::string& path);
  // Wraps size bytes: copied when copy is true, else taken over (they must come from new[]).
  DataBuffer(unsigned char* data, int size, bool copy);
  ~DataBuffer() override;

  virtual int getPosition() const { return position_; }
  // Clamped to 0 .. capacity.
  virtual void setPosition(int position);

  // False (and nothing written) only when the buffer cannot grow that far.
  bool putShort(int16_t value);
  bool putInt(int32_t value);
  // A text longer than kMaxString bytes is cut to the longest prefix of whole UTF-8 characters
  // that fits, so the record stays readable.
  bool putString(const std::string& text);

  int16_t getShort();
  int32_t getInt();
  std::string getString();

  // The capacity; for a buffer read from a file, the file size.
  int bufferLength() const { return capacity_; }
  const unsigned char* data() const { return data_.get(); }

  // Writes the first getPosition() bytes to path (temporary file, then rename).
  bool save(const std::string& path) const;

 private:
  bool reserveFor(int count);
  bool readable(int count) const { return count <= capacity_ - position_; }
  void put(const void* bytes, int count);

  std::unique_ptr<unsigned char[]> data_;
  int capacity_ = 0;
  int position_ = 0;
};
