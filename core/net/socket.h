#pragma once

#include <memory>

// One TCP socket descriptor. Its destructor is the only place a socket of the clients is closed;
// everyone who may still use the descriptor (the receive thread, a send under way) holds the
// object through a shared_ptr, so the number can never be closed and reused under a caller.
class Socket {
 public:
  // An IPv4 stream socket, close-on-exec; null when the system refuses one.
  static std::shared_ptr<Socket> open();

  explicit Socket(int fd) : fd_(fd) {}
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int fd() const { return fd_; }
  // Ends both directions: a thread blocked in a receive or a connect on it returns, and later
  // sends fail. Safe from any thread while the object lives.
  void shutdownBoth();

 private:
  int fd_;
};
