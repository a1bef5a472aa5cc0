#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace test {

// The local game server (tools/devserver) run as a child process on a free loopback port with
// one scenario, the fixture command-name table and a log file. Killed when the object goes; it
// also ends by itself after `seconds`.
class DevServer {
 public:
  explicit DevServer(const std::string& scenario, const std::vector<std::string>& options = {},
                     int seconds = 60);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  bool running() const { return pid_ > 0 && port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  std::string portText() const { return std::to_string(port_); }

  // The log so far: one line per frame in or out (secrets masked), "CHECK" lines for requests
  // that do not look right, "KEYREQ" lines naming the key a key request deciphered under.
  std::string log() const;
  // The log's lines that contain `text`.
  std::vector<std::string> logLines(const std::string& text) const;

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string error_;
};

}  // namespace test
