#pragma once

#include <netinet/in.h>

#include <cstddef>

namespace test {

// 127.0.0.1 at `port` (0: any free port, for bind).
sockaddr_in loopbackAddress(int port);

// Sends all of data, going on after interruptions; false once the socket fails or closes. A peer
// that has gone never raises SIGPIPE.
bool sendAll(int fd, const char* data, size_t size);

}  // namespace test
