#pragma once

#include <atomic>
#include <cstddef>
#include <string>

// The downloader's libcurl easy handle: connect time-out 30 s, a transfer that stays below
// 1 byte/s for `lowSpeedSeconds` is aborted, no signals, and a progress callback that sleeps
// 3 ms on every call (throttling the worker) and aborts as soon as `stopping` is set.
// Used by one thread at a time.
class PackTransfer {
 public:
  static constexpr long kConnectTimeoutSeconds = 30;

  PackTransfer(const std::atomic<bool>& stopping, int lowSpeedSeconds);
  ~PackTransfer();
  PackTransfer(const PackTransfer&) = delete;
  PackTransfer& operator=(const PackTransfer&) = delete;

  // False when the handle could not be made.
  bool ready() const { return easy_ != nullptr; }

  // Downloads url into the file at path. True only when the transfer completed with status 200
  // within maxBytes; otherwise the file is removed.
  bool fetch(const std::string& url, const std::string& path, std::size_t maxBytes);

 private:
  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);

  const std::atomic<bool>& stopping_;
  void* easy_ = nullptr;  // CURL*
  // The transfer under way.
  void* file_ = nullptr;  // FILE*
  std::size_t written_ = 0;
  std::size_t maxBytes_ = 0;
  bool writeFailed_ = false;
};
