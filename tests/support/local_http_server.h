#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace test {

// The local HTTP server of tests/support/http_server.py, run as a child process on a free
// loopback port: files from a folder, scripted failures ("status/<code>", "status/<code>/<n>"
// with an n-byte body, "truncated", "stall") and a log of every request. The process is killed
// when the object goes, and ends by itself after its lifetime should the test die first.
class LocalHttpServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string body;
  };

  explicit LocalHttpServer(const std::string& root, int lifetimeSeconds = 120);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // The server answered with its port; otherwise error() says why.
  bool running() const { return pid_ > 0 && port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>/" + path
  std::string url(const std::string& path = "") const;

  // Every request answered so far (and any being answered), in arrival order.
  std::vector<Request> requests() const;
  int count(const std::string& method, const std::string& path) const;

  // Kills the server now; its port refuses connections from then on.
  void stop();

 private:
  TempDir logDir_;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string error_;
};

}  // namespace test
