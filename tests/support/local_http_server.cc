#include "tests/support/local_http_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace test {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);

std::string logPath(const TempDir& dir) {
  return dir.file("requests.log");
}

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
  return line.substr(0, line.find('\n'));
}

}  // namespace

LocalHttpServer::LocalHttpServer(const std::string& root, int lifetimeSeconds) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return;
  }
  std::string script = std::string(VEXMORA_SOURCE_DIR) + "/tests/support/http_server.py";
  std::string log = logPath(logDir_);
  std::string lifetime = std::to_string(lifetimeSeconds);
  std::vector<std::string> args = {"python3", script, "--root",     root,
                                   "--log",   log,    "--lifetime", lifetime};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  pid_t pid = -1;
  int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    error_ = "could not start python3";
    return;
  }
  pid_ = pid;
  std::string line = readFirstLine(pipeFds[0]);
  ::close(pipeFds[0]);
  if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
  if (port_ <= 0) {
    error_ = "the server did not report its port: '" + line + "'";
    stop();
  }
}

LocalHttpServer::~LocalHttpServer() {
  stop();
}

void LocalHttpServer::stop() {
  if (pid_ <= 0) return;
  // SIGKILL ends the child at once, so the wait below is short.
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

std::string LocalHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
  std::vector<Request> requests;
  std::ifstream in(logPath(logDir_), std::ios::binary);
  std::string head;
  while (std::getline(in, head)) {
    std::istringstream fields(head);
    Request request;
    size_t length = 0;
    if (!(fields >> request.method >> request.path >> length)) break;
    request.body.resize(length);
    if (!in.read(request.body.data(), static_cast<std::streamsize>(length))) break;
    in.ignore(1);  // the newline after the body
    requests.push_back(std::move(request));
  }
  return requests;
}

int LocalHttpServer::count(const std::string& method, const std::string& path) const {
  int n = 0;
  for (const auto& request : requests()) n += request.method == method && request.path == path;
  return n;
}

}  // namespace test
