/*
 * Plays the server's side of loopback connections for tests of a client, with every wait but the
 * plain send() bounded by a deadline. A listener accepts connections and hands each out as an
 * owned object that sends, reads and detects the client's close. Other parts create the awkward
 * cases: a port that refuses, a full accept queue, and a count of connects still waiting for an
 * answer.
 */
#include "tests/support/loopback_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/loopback_socket.h"

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting forever. A passed deadline
// gives 0, which still checks once without waiting.
int msLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// True also on end of stream or an error, which the caller's recv then tells apart. The deadline
// is a fixed point in time, so a wait restarted after a signal does not grow longer.
bool waitReadable(int fd, Clock::time_point deadline) {
  for (;;) {
    pollfd entry{fd, POLLIN, 0};
    int ready = ::poll(&entry, 1, msLeft(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

}  // namespace

PeerConnection::~PeerConnection() {
  close();
}

bool PeerConnection::send(const std::string& bytes) {
  return fd_ >= 0 && sendAll(fd_, bytes.data(), bytes.size());
}

// Sends while also reading and dropping what the client sends, so that the client's close is
// noticed midway. The timeout covers the whole transfer, not each piece.
bool PeerConnection::sendWhileOpen(const std::string& bytes, milliseconds timeout) {
  Clock::time_point deadline = Clock::now() + timeout;
  size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    pollfd entry{fd_, POLLIN | POLLOUT, 0};
    int ready = ::poll(&entry, 1, msLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    if (entry.revents & (POLLIN | POLLHUP | POLLERR)) {
      char dropped[4096];
      ssize_t n = ::recv(fd_, dropped, sizeof dropped, MSG_DONTWAIT);
      if (n == 0) return false;  // the client's end of stream
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    }
    if (entry.revents & POLLOUT) {
      // POLLOUT promises room for some bytes, not for all that remain, so a blocking send could
      // outlast the deadline. MSG_NOSIGNAL turns a closed peer into an error instead of a signal
      // that ends the process.
      ssize_t n =
          ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
  }
  return fd_ >= 0;
}

// Returns fewer than count bytes on timeout, error or end of stream, so callers compare the size.
std::string PeerConnection::read(size_t count, milliseconds timeout) {
  std::string got;
  Clock::time_point deadline = Clock::now() + timeout;
  while (fd_ >= 0 && got.size() < count && waitReadable(fd_, deadline)) {
    char chunk[4096];
    // Capped at what is still wanted, so later bytes stay in the socket for the next read. With a
    // count of 5000, a full first chunk of 4096 leaves at most 904 to ask for.
    ssize_t n = ::recv(fd_, chunk, std::min(sizeof chunk, count - got.size()), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got.append(chunk, static_cast<size_t>(n));
  }
  return got;
}

// Throws away any bytes still arriving until the stream ends. A reset counts as closed too; a
// connection already closed on this side gives false.
bool PeerConnection::waitClosed(milliseconds timeout) {
  Clock::time_point deadline = Clock::now() + timeout;
  while (fd_ >= 0 && waitReadable(fd_, deadline)) {
    char chunk[4096];
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
  }
  return false;
}

void PeerConnection::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

LoopbackListener::LoopbackListener(int backlog) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // Port 0 lets the kernel pick a free one, which getsockname then reports.
  sockaddr_in address = loopbackAddress(0);
  socklen_t size = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, backlog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  port_ = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
  close();
}

std::unique_ptr<PeerConnection> LoopbackListener::accept(milliseconds timeout) {
  if (fd_ < 0 || !waitReadable(fd_, Clock::now() + timeout)) return nullptr;
  int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  return fd < 0 ? nullptr : std::make_unique<PeerConnection>(fd);
}

// Takes up the accept queue with connections that are not accepted, so that on Linux further
// connects hang unanswered. This works only if the listener's backlog is smaller than the number
// of fillers.
void LoopbackListener::fillBacklog() {
  sockaddr_in address = loopbackAddress(port_);
  for (int& filler : fillers_) {
    filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The sockets do not block, so connect normally returns before it completes, and its result
    // says nothing useful here.
    if (filler >= 0) ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
}

void LoopbackListener::close() {
  for (int& filler : fillers_) {
    if (filler >= 0) ::close(filler);
    filler = -1;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Binds without ever listening, so connects to the port are refused, while holding the socket
// keeps others from taking the port.
RefusingPort::RefusingPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = loopbackAddress(0);
  socklen_t size = sizeof address;
  if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port_ = ntohs(address.sin_port);
  }
}

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) ::close(fd_);
}

// Gives the fillers' own local ports, so that connectsPendingTo() can leave their connects out of
// its count.
std::vector<int> LoopbackListener::fillerPorts() const {
  std::vector<int> ports;
  for (int filler : fillers_) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (filler >= 0 && ::getsockname(filler, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      ports.push_back(ntohs(address.sin_port));
  }
  return ports;
}

int connectsPendingTo(int port, const std::vector<int>& except) {
  // Lines of "sl local rem st ...", addresses as hex "IP:PORT"; state 02 is SYN_SENT.
  std::ifstream table("/proc/self/net/tcp");
  std::string line;
  // Skips the heading line of the table.
  std::getline(table, line);
  char remote[16];
  std::snprintf(remote, sizeof remote, "0100007F:%04X", port);
  int pending = 0;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, rem, state;
    fields >> slot >> local >> rem >> state;
    if (rem != remote || state != "02") continue;
    const size_t colon = local.find(':');
    // The local port is hex as well, so "1F90" is read back as 8080; an entry without a colon gets
    // -1.
    const int localPort =
        colon == std::string::npos
            ? -1
            : static_cast<int>(std::strtol(local.c_str() + colon + 1, nullptr, 16));
    if (std::find(except.begin(), except.end(), localPort) == except.end()) ++pending;
  }
  return pending;
}

}  // namespace test
