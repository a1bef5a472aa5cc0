/*
 * Reads and writes binary records through one shared position over an owned array. Each put method
 * for a record first asks reserveFor for the room and then copies with put, so a refused write
 * changes neither the bytes nor the position. Each get method checks readable before touching
 * memory. Since save writes only the bytes before the position, moving it back shortens the saved
 * file.
 */
#include "core/data/data_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/data/files.h"

DataBuffer::DataBuffer(int capacity) : capacity_(std::max(capacity, 0)) {
  data_ = std::make_unique<unsigned char[]>(static_cast<size_t>(capacity_));
}

DataBuffer::DataBuffer(const std::string& path) {
  char* bytes = nullptr;
  int length = entry::readFile(path, bytes);
  // data_ takes over the array readFile made with new[]; a null result leaves the capacity at 0.
  data_.reset(reinterpret_cast<unsigned char*>(bytes));
  capacity_ = data_ ? length : 0;
}

DataBuffer::DataBuffer(unsigned char* data, int size, bool copy) {
  capacity_ = data ? std::max(size, 0) : 0;
  if (copy || !data) {
    data_ = std::make_unique<unsigned char[]>(static_cast<size_t>(capacity_));
    if (capacity_ > 0) std::memcpy(data_.get(), data, static_cast<size_t>(capacity_));
  } else {
    data_.reset(data);
  }
}

DataBuffer::~DataBuffer() = default;

void DataBuffer::setPosition(int position) {
  position_ = std::clamp(position, 0, capacity_);
}

bool DataBuffer::reserveFor(int count) {
  // Summed in 64 bits, since the position plus count can pass the int range.
  long long needed = static_cast<long long>(position_) + count;
  if (needed <= capacity_) return true;
  if (needed > std::numeric_limits<int>::max()) return false;
  // Capacity 100 with position 98 and 4 bytes to write needs 102 and grows to 125. Capacity 2 at
  // position 0 would stay at 2, so the needed 4 wins.
  long long grown = std::max(static_cast<long long>(capacity_) * 5 / 4, needed);
  int capacity = static_cast<int>(std::min<long long>(grown, std::numeric_limits<int>::max()));
  auto data = std::make_unique<unsigned char[]>(static_cast<size_t>(capacity));
  // Only the bytes before the position move over: growth happens only when the coming write
  // reaches past the old end, so that write covers the rest.
  if (position_ > 0) std::memcpy(data.get(), data_.get(), static_cast<size_t>(position_));
  data_ = std::move(data);
  capacity_ = capacity;
  return true;
}

// The caller must have reserved count bytes; nothing is checked here.
void DataBuffer::put(const void* bytes, int count) {
  if (count > 0) std::memcpy(data_.get() + position_, bytes, static_cast<size_t>(count));
  position_ += count;
}

bool DataBuffer::putShort(int16_t value) {
  if (!reserveFor(2)) return false;
  auto bits = static_cast<uint16_t>(value);
  unsigned char bytes[2] = {static_cast<unsigned char>(bits),
                            static_cast<unsigned char>(bits >> 8)};
  put(bytes, 2);
  return true;
}

bool DataBuffer::putInt(int32_t value) {
  if (!reserveFor(4)) return false;
  auto bits = static_cast<uint32_t>(value);
  unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                            static_cast<unsigned char>(bits >> 16),
                            static_cast<unsigned char>(bits >> 24)};
  put(bytes, 4);
  return true;
}

bool DataBuffer::putString(const std::string& text) {
  size_t length = text.size();
  if (length > static_cast<size_t>(kMaxString)) {
    // A three-byte character starting at offset 32766 would be split, so the cut moves back to
    // 32766.
    length = kMaxString;
    // Step back over continuation bytes so no character is split.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  // Length and text are reserved together, so the putShort below cannot fail and leave a length
  // without its text.
  if (!reserveFor(2 + static_cast<int>(length))) return false;
  putShort(static_cast<int16_t>(length));
  put(text.data(), static_cast<int>(length));
  return true;
}

int16_t DataBuffer::getShort() {
  if (!readable(2)) {
    position_ = capacity_;
    return 0;
  }
  const unsigned char* at = data_.get() + position_;
  position_ += 2;
  // Bytes FF FF combine to 0xFFFF, which reads as -1.
  return static_cast<int16_t>(static_cast<uint16_t>(at[0] | at[1] << 8));
}

int32_t DataBuffer::getInt() {
  if (!readable(4)) {
    position_ = capacity_;
    return 0;
  }
  const unsigned char* at = data_.get() + position_;
  position_ += 4;
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 |
                              static_cast<uint32_t>(at[3]) << 24);
}

std::string DataBuffer::getString() {
  int16_t length = readable(2) ? getShort() : -1;
  if (length < 0 || !readable(length)) {
    position_ = capacity_;
    return "";
  }
  std::string text(reinterpret_cast<const char*>(data_.get()) + position_,
                   static_cast<size_t>(length));
  position_ += length;
  return text;
}

bool DataBuffer::save(const std::string& path) const {
  return entry::writeFile(path, reinterpret_cast<const char*>(data_.get()), position_);
}
