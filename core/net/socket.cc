/*
 * Opens, shuts down and closes one TCP descriptor; the destructor and shutdownBoth both leave a
 * negative descriptor alone.
 */
#include "core/net/socket.h"

#include <sys/socket.h>
#include <unistd.h>

std::shared_ptr<Socket> Socket::open() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  return fd < 0 ? nullptr : std::make_shared<Socket>(fd);
}

Socket::~Socket() {
  if (fd_ < 0) return;
  ::shutdown(fd_, SHUT_RDWR);
  ::close(fd_);
}

void Socket::shutdownBoth() {
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}
