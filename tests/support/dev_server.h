#pragma once

#include <string>
#include <vector>

#include "tests/support/port_child.h"
#include "tests/support/temp_dir.h"

namespace test {

// The local game server (tools/devserver) run as a child process on a free loopback port with
// one scenario, the fixture command-name table and a log file. Killed when the object goes; it
// also ends by itself after `seconds`.
class DevServer : public PortChildServer {
 public:
  explicit DevServer(const std::string& scenario, const std::vector<std::string>& options = {},
                     int seconds = 60);
  ~DevServer();

  // The log so far: one line per frame in or out (secrets masked), "CHECK" lines for requests
  // that do not look right, "KEYREQ" lines naming the key a key request deciphered under.
  std::string log() const;
  // The log's lines that contain `text`.
  std::vector<std::string> logLines(const std::string& text) const;
  // The latency probe's echo port of a server started with "--echo-port 0"; 0 without one.
  int echoPort() const;

 private:
  TempDir dir_;
};

}  // namespace test
