#pragma once

#include <string>
#include <vector>

#include "tests/support/port_child.h"
#include "tests/support/temp_dir.h"

namespace test {

// The local HTTP server of tests/support/http_server.py, run as a child process on a free
// loopback port: files from a folder, scripted failures ("status/<code>", "status/<code>/<n>"
// with an n-byte body, "truncated", "stall") and a log of every request. The process is killed
// when the object goes, and ends by itself after its lifetime should the test die first.
class LocalHttpServer : public PortChildServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string body;
  };

  explicit LocalHttpServer(const std::string& root, int lifetimeSeconds = 120);
  ~LocalHttpServer();

  // "http://127.0.0.1:<port>/" + path
  std::string url(const std::string& path = "") const;

  // Every request answered so far (and any being answered), in arrival order.
  std::vector<Request> requests() const;
  int count(const std::string& method, const std::string& path) const;

 private:
  TempDir logDir_;
};

}  // namespace test
