/*
 * Finds the password for the login named on the command line, from an owner-only file or from the
 * environment. The file is opened once, and its type, owner and mode are checked on that
 * descriptor before a byte is read. A file that was named but fails a check ends the attempt, with
 * no fallback to the environment.
 */
#include "app/host_password.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/host_options.h"

const char* const kPasswordVariable = "VEXMORA_PASSWORD";

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  // A failed open leaves a negative number here, which the caller tests through get() and which
  // must not be closed.
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Two copies would close the same number twice, and by then it might belong to another file.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string octalMode(mode_t mode) {
  char text[8];
  // The mask drops the file type bits: 0100644 prints as "0644". Four octal digits and the
  // terminator fit the buffer.
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

std::optional<std::string> readPasswordFile(const std::string& path, std::string& error) {
  // The checks are made on the opened file itself, so it cannot be swapped in between; a FIFO
  // does not block the open.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    error = "cannot read the password file " + path;
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    error = "the password file " + path + " is not a regular file";
    return std::nullopt;
  }
  if (status.st_uid != ::geteuid()) {
    error = "the password file " + path + " belongs to another user";
    return std::nullopt;
  }
  // Any single bit for group or others is enough: 0640 leaves 040 and is refused, 0600 leaves 0.
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    error = "the password file " + path + " is open to others (mode " + octalMode(status.st_mode) +
            "): make it owner-only, for example chmod 600 " + path;
    return std::nullopt;
  }
  std::string content;
  char chunk[512];
  // Reading goes on until the end or just past the limit, so at most 4096 + 512 bytes are held.
  // Exactly 4096 bytes pass, 4097 do not.
  while (content.size() <= kMaxPasswordFile) {
    ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      error = "cannot read the password file " + path;
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(chunk, static_cast<size_t>(got));
  }
  if (content.size() > kMaxPasswordFile) {
    error = "the password file " + path + " is longer than " + std::to_string(kMaxPasswordFile) +
            " bytes";
    return std::nullopt;
  }
  // Without a newline the whole content is the password. "abc\r\ndef" gives "abc"; spaces are
  // kept.
  std::string password = content.substr(0, content.find('\n'));
  if (!password.empty() && password.back() == '\r') password.pop_back();
  if (password.empty()) {
    error = "the password file " + path + " holds no password on its first line";
    return std::nullopt;
  }
  return password;
}

bool resolvePassword(HostOptions& options, const char* environment, std::string& error) {
  if (options.user.empty()) return true;
  if (!options.passwordFile.empty()) {
    std::optional<std::string> password = readPasswordFile(options.passwordFile, error);
    if (!password) return false;
    options.password = *password;
    return true;
  }
  // A variable that is set but empty counts as unset.
  if (environment && *environment) {
    options.password = environment;
    return true;
  }
  // A saved name without its password would never log in by itself.
  error = std::string("--user needs --password-file FILE or ") + kPasswordVariable;
  return false;
}
