/*
 * Forwards bytes between an accepted client and a fresh connection to the server, re-cutting only
 * what flows from server to client. The constructor binds a port the kernel picks and starts a
 * thread in run(), which accepts a client, connects onward and stays in relay() until either side
 * ends. Both loops poll the stop pipe, so one byte from the destructor ends the thread from either
 * wait.
 */
#include "tests/support/chunking_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "tests/support/loopback_socket.h"

namespace test {
namespace {

// The server counts as paused after this long without bytes (coalescing only).
constexpr int kPauseMs = 50;

}  // namespace

ChunkingRelay::ChunkingRelay(int serverPort, Mode mode) : serverPort_(serverPort), mode_(mode) {
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) return;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = loopbackAddress(0);
  socklen_t size = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 4) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (fd >= 0) ::close(fd);
    return;
  }
  listener_ = fd;
  port_ = ntohs(address.sin_port);
  // Started last, once the pipe, listener_ and port_ are set, so run() reads them without a lock.
  thread_ = std::thread([this] { run(); });
}

ChunkingRelay::~ChunkingRelay() {
  if (stopPipe_[1] >= 0) {
    char stop = 1;
    // Nothing reads this byte, so the pipe stays readable: relay() returns on it, and run() then
    // sees it too.
    [[maybe_unused]] ssize_t written = ::write(stopPipe_[1], &stop, 1);
  }
  // Joined before the descriptors are closed, because the thread still polls them.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
  for (int fd : stopPipe_) {
    if (fd >= 0) ::close(fd);
  }
}

void ChunkingRelay::run() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0 && errno != EINTR) return;
    if (waits[1].revents) return;
    if (!(waits[0].revents & POLLIN)) continue;
    int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopbackAddress(serverPort_);
    if (server >= 0 &&
        ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      int one = 1;
      ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      relay(client, server);
    }
    if (server >= 0) ::close(server);
    ::close(client);
  }
}

void ChunkingRelay::relay(int client, int server) {
  std::string held;  // server bytes not yet passed on (coalescing)
  size_t piece = 0;
  for (;;) {
    pollfd waits[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    // Each poll starts the pause anew, so bytes from the client also put off the flush.
    int timeout = mode_ == Mode::kCoalesce && !held.empty() ? kPauseMs : -1;
    int ready = ::poll(waits, 3, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || waits[2].revents) return;
    if (ready == 0) {
      if (!sendAll(client, held.data(), held.size())) return;
      held.clear();
      continue;
    }
    char chunk[65536];
    if (waits[0].revents) {
      ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
      if (n <= 0 || !sendAll(server, chunk, static_cast<size_t>(n))) return;
    }
    if (waits[1].revents) {
      ssize_t n = ::recv(server, chunk, sizeof chunk, 0);
      if (n <= 0) {
        // The server's end of stream must not swallow the held tail. When splitting, held is empty
        // and this sends nothing.
        sendAll(client, held.data(), held.size());
        return;
      }
      if (mode_ == Mode::kCoalesce) {
        held.append(chunk, static_cast<size_t>(n));
        continue;
      }
      for (size_t at = 0; at < static_cast<size_t>(n);) {
        // The counter runs on across receives, so sizes cycle 1 to 7 over the whole connection. A
        // first receive of 10 bytes goes out as 1, 2, 3 and 4.
        size_t size = std::min(piece++ % 7 + 1, static_cast<size_t>(n) - at);
        if (!sendAll(client, chunk + at, size)) return;
        at += size;
      }
    }
  }
}

}  // namespace test
