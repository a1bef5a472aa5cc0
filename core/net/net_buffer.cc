/*
 * Bookkeeping for a receive buffer whose unread bytes move forward as they are consumed; clamping
 * keeps position plus length within the capacity.
 */
#include "core/net/net_buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

NetBuffer::NetBuffer(int capacity)
    : data_(new char[static_cast<size_t>(std::max(capacity, 1))]),
      capacity_(std::max(capacity, 1)) {}

void NetBuffer::changeLength(int n) {
  length_ += std::clamp(n, 0, remain());
}

void NetBuffer::changePosition(int n) {
  n = std::clamp(n, 0, length_);
  position_ += n;
  length_ -= n;
}

void NetBuffer::validateSize() {
  if (length_ == 0) {
    position_ = 0;
    return;
  }
  std::int64_t end = static_cast<std::int64_t>(position_) + length_;
  // With a capacity of 100, bytes ending at 90 stay and bytes ending at 91 move.
  if (end * 10 > static_cast<std::int64_t>(capacity_) * 9) {
    std::memmove(data_.get(), data_.get() + position_, static_cast<size_t>(length_));
    position_ = 0;
  }
}
