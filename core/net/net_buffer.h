#pragma once

#include <memory>

// The receive buffer of one session. Bytes arrive at the end and the handler consumes them in
// place from the front; the unread bytes are data[position, position + length).
class NetBuffer {
 public:
  // Capacities below 1 byte are taken as 1.
  explicit NetBuffer(int capacity);

  char* getDataFrom() { return data_.get() + position_; }
  int getDataLen() const { return length_; }
  char* getDataEnd() { return data_.get() + position_ + length_; }
  // Free bytes after the unread ones.
  int remain() const { return capacity_ - position_ - length_; }
  int capacity() const { return capacity_; }
  int position() const { return position_; }

  // n bytes were written at getDataEnd(); clamped to remain().
  void changeLength(int n);
  // n unread bytes were consumed; clamped to getDataLen().
  void changePosition(int n);
  // Makes room before a receive: an empty buffer starts again at 0; unread bytes that reach
  // past 90% of the capacity move to the start. Below that the bytes stay where they are.
  void validateSize();

 private:
  std::unique_ptr<char[]> data_;
  int capacity_;
  int position_ = 0;
  int length_ = 0;
};
