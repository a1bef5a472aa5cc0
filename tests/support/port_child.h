#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

// A helper server run as a child process that announces its port with a first line
// "PORT <n>" on stdout.
struct PortChild {
  pid_t pid = -1;
  int port = 0;
  // Why the child is not running, when it is not.
  std::string error;
};

// Starts args (args[0] looked up on PATH) and waits, bounded, for its port line. A child that
// does not announce a port is killed.
PortChild startPortChild(const std::vector<std::string>& args);

// Kills the child at once and reaps it; pid becomes -1.
void killChild(pid_t& pid);

// A test's helper server over its child: whether it runs, on which port, and why not. The
// derived object starts the child and stops it in its own destructor, before its files go.
class PortChildServer {
 public:
  PortChildServer(const PortChildServer&) = delete;
  PortChildServer& operator=(const PortChildServer&) = delete;

  // The server answered with its port; otherwise error() says why.
  bool running() const { return child_.pid > 0 && child_.port > 0; }
  const std::string& error() const { return child_.error; }
  int port() const { return child_.port; }
  std::string portText() const { return std::to_string(child_.port); }
  // Kills the server now; its port refuses connections from then on.
  void stop() { killChild(child_.pid); }

 protected:
  PortChildServer() = default;
  ~PortChildServer() { stop(); }
  void start(const std::vector<std::string>& args) { child_ = startPortChild(args); }

 private:
  PortChild child_;
};

}  // namespace test
