/*
 * Spawns a server with its stdout on a pipe and takes its port from the first line it writes. A
 * failure up to the spawn leaves pid at -1, and a spawned child that reports no usable port is
 * killed and reaped. A returned child therefore has either a positive pid and port or an error
 * text.
 */
#include "tests/support/port_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

extern char** environ;

namespace test {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);

// Reads the first line the child writes, waiting at most until the deadline.
std::string readFirstLine(int fd) {
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (line.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
    char chunk[256];
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got <= 0) break;
    line.append(chunk, static_cast<size_t>(got));
  }
  // Without a newline find gives npos, so whatever arrived is returned whole.
  return line.substr(0, line.find('\n'));
}

}  // namespace

PortChild startPortChild(const std::vector<std::string>& args) {
  PortChild child;
  if (args.empty()) {
    child.error = "nothing to start";
    return child;
  }
  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of the child; the copy made on its stdout does not
  // inherit the flag.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    child.error = "pipe failed";
    return child;
  }
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (auto& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  pid_t pid = -1;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    child.error = "could not start " + args[0];
    return child;
  }
  child.pid = pid;
  // The parent's write end is closed by now, so a child that exits early gives end of stream
  // instead of using up the timeout.
  std::string line = readFirstLine(pipeFds[0]);
  ::close(pipeFds[0]);
  // "PORT 8080" gives 8080 from offset 5; text without digits gives 0 and takes the failure path.
  if (line.rfind("PORT ", 0) == 0) child.port = std::atoi(line.c_str() + 5);
  if (child.port <= 0) {
    child.error = "the server did not report its port: '" + line + "'";
    killChild(child.pid);
  }
  return child;
}

void killChild(pid_t& pid) {
  // kill would take 0 or a negative pid as a group of processes; this also makes a second call
  // harmless.
  if (pid <= 0) return;
  // SIGKILL ends the child at once, so the wait below is short.
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  pid = -1;
}

}  // namespace test
