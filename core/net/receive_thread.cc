#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "core/net/client_shared.h"
#include "core/net/net_buffer.h"

namespace {

// Counts the receive threads of every client. Never destroyed: detached threads may still end
// while the process exits.
struct ThreadCount {
  std::mutex mutex;
  std::condition_variable ended;
  int running = 0;
};

ThreadCount& threadCount() {
  static ThreadCount* count = new ThreadCount();
  return *count;
}

// Ends the count of a session's thread when its body returns.
class CountedThread {
 public:
  ~CountedThread() { endThreadCount(); }
};

using Lock = std::lock_guard<std::recursive_mutex>;

// Makes socket the session's current one, so that a stop shuts it down; false when the session
// has ended already.
bool adopt(ClientShared& shared, int session, const std::shared_ptr<Socket>& socket) {
  Lock lock(shared.mutex);
  if (!shared.isCurrent(session)) return false;
  shared.setSocket(socket);
  return true;
}

void letGo(ClientShared& shared, int session, const std::shared_ptr<Socket>& socket) {
  Lock lock(shared.mutex);
  if (shared.isCurrent(session) && shared.socket == socket) shared.setSocket(nullptr);
}

bool stale(ClientShared& shared, int session) {
  Lock lock(shared.mutex);
  return !shared.isCurrent(session);
}

// A connect that the wake signal interrupts. The socket is blocking again afterwards.
bool connectTo(const Socket& socket, const sockaddr_in& address, const WakeSignal& wake,
               int sendTimeoutMs) {
  int fd = socket.fd();
  int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
  bool connected = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    connected = true;
  } else if (errno == EINPROGRESS) {
    pollfd waits[2] = {{fd, POLLOUT, 0}, {wake.fd(), POLLIN, 0}};
    int ready;
    do {
      ready = ::poll(waits, 2, -1);
    } while (ready < 0 && errno == EINTR);
    if (ready > 0 && !(waits[1].revents & POLLIN) && waits[0].revents) {
      int error = 0;
      socklen_t size = sizeof error;
      connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
  }
  if (::fcntl(fd, F_SETFL, flags) < 0) return false;
  if (connected) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    timeval limit{sendTimeoutMs / 1000, (sendTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  }
  return connected;
}

// The connected socket, or null: the session ended meanwhile (nothing reported) or no address
// connected in any attempt (ConnectFailed reported).
std::shared_ptr<Socket> connectSession(const SessionWork& work) {
  ClientShared& shared = *work.shared;
  for (int attempt = 0; attempt < Client::kAttempts; ++attempt) {
    if (work.wake->wait(work.connectDelayMs) || stale(shared, work.session)) return nullptr;
    for (const sockaddr_in& address : work.resolver(work.host, work.port)) {
      std::shared_ptr<Socket> socket = Socket::open();
      if (!socket) continue;
      if (!adopt(shared, work.session, socket)) return nullptr;
      if (connectTo(*socket, address, *work.wake, work.sendTimeoutMs)) return socket;
      letGo(shared, work.session, socket);
      if (stale(shared, work.session)) return nullptr;
    }
  }
  shared.fail(work.session, NetEventCode::ConnectFailed);
  return nullptr;
}

bool reportConnected(ClientShared& shared, int session) {
  Lock lock(shared.mutex);
  if (!shared.isCurrent(session)) return false;
  shared.state = Client::kConnected;
  if (shared.handler) shared.handler->NetEvent(shared.clientId, NetEventCode::Connected);
  return true;
}

// Hands the unread bytes over until the handler takes nothing more. False when the session
// ended (stopped, or the handler reported a protocol error).
bool deliver(ClientShared& shared, int session, NetBuffer& buffer) {
  while (buffer.getDataLen() > 0) {
    Lock lock(shared.mutex);
    if (!shared.isCurrent(session)) return false;
    if (!shared.handler) return true;
    int length = buffer.getDataLen();
    int consumed = shared.handler->NetData(shared.clientId, buffer.getDataFrom(), length);
    // The handler may have stopped or replaced the session from inside the call.
    if (!shared.isCurrent(session)) return false;
    if (consumed < 0 || consumed > length) {
      shared.fail(session, NetEventCode::SocketError);
      return false;
    }
    if (consumed == 0) return true;
    buffer.changePosition(consumed);
  }
  return true;
}

}  // namespace

void countThreadStart() {
  std::lock_guard<std::mutex> lock(threadCount().mutex);
  ++threadCount().running;
}

void endThreadCount() {
  ThreadCount& count = threadCount();
  std::lock_guard<std::mutex> lock(count.mutex);
  if (--count.running == 0) count.ended.notify_all();
}

int Client::liveThreads() {
  std::lock_guard<std::mutex> lock(threadCount().mutex);
  return threadCount().running;
}

bool Client::waitForThreads(std::chrono::milliseconds timeout) {
  ThreadCount& count = threadCount();
  std::unique_lock<std::mutex> lock(count.mutex);
  return count.ended.wait_for(lock, timeout, [&] { return count.running == 0; });
}

namespace {

// One session from connect to end; connected tells the caller how far it got.
void workSession(const SessionWork& work, bool& connected) {
  ClientShared& shared = *work.shared;
  std::shared_ptr<Socket> socket = connectSession(work);
  if (!socket || !reportConnected(shared, work.session)) return;
  connected = true;

  NetBuffer buffer(work.bufferSize);
  for (;;) {
    buffer.validateSize();
    // A full buffer holds the start of a frame that can never complete.
    if (buffer.remain() == 0) break;
    ssize_t got;
    do {
      got = ::recv(socket->fd(), buffer.getDataEnd(), static_cast<size_t>(buffer.remain()), 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) break;
    buffer.changeLength(static_cast<int>(got));
    if (!deliver(shared, work.session, buffer)) return;
  }
  shared.fail(work.session, NetEventCode::SocketError);
}

}  // namespace

void runSession(SessionWork work) {
  CountedThread counted;
  bool connected = false;
  try {
    workSession(work, connected);
  } catch (const std::exception&) {
    // Escaping this thread would end the process (a failed allocation, a throwing resolver or
    // handler); the session ends as a failure instead.
    connected = connected || work.shared->state == Client::kConnected;
    work.shared->fail(work.session,
                      connected ? NetEventCode::SocketError : NetEventCode::ConnectFailed);
  }
}
