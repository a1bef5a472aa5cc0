/*
 * Runs a program through the shell and collects its output and exit code, and offers small helpers
 * for preparing files and checking that output.
 */
#include "tests/support/host_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace test {

namespace {

std::string quote(const std::string& arg) {
  std::string quoted = "'";
  // Within single quotes the shell treats only the quote itself as special, so each one closes the
  // string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

HostRun runHost(const std::string& program, const std::vector<std::string>& args) {
  std::string command = quote(program);
  for (const auto& arg : args) command += " " + quote(arg);
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string out;
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool writeFileWithMode(const std::string& path, const std::string& content, int mode) {
  // O_EXCL makes an existing path fail rather than be overwritten. The umask can only narrow the
  // mode given here, so fchmod sets the wanted one afterwards.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()) &&
            ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
  return ::close(fd) == 0 && ok;
}

bool hasLine(const std::string& out, const std::string& line) {
  return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace test
