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

}  // namespace test
