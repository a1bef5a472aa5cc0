/*
 * Runs the Python game server as a child and reads its behaviour back from the log it writes in a
 * temporary folder. The constructor builds the argument list, with the caller's options last, and
 * hands it to start(). Each query reads the whole log file again, so its answer is as fresh as the
 * file.
 */
#include "tests/support/dev_server.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test {

DevServer::DevServer(const std::string& scenario, const std::vector<std::string>& options,
                     int seconds) {
  const std::string source = VEXMORA_SOURCE_DIR;
  std::vector<std::string> args = {"python3",    source + "/tools/devserver/devserver.py",
                                   "--scenario", scenario,
                                   "--port",     "0",
                                   "--names",    source + "/tests/fixtures/names.json",
                                   "--seconds",  std::to_string(seconds),
                                   "--log",      dir_.file("devserver.log")};
  args.insert(args.end(), options.begin(), options.end());
  start(args);
}

DevServer::~DevServer() {
  // Called here because dir_ is destroyed right after this body, and the child is still logging
  // into it.
  stop();
}

std::string DevServer::log() const {
  std::ifstream in(dir_.file("devserver.log"), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> DevServer::logLines(const std::string& text) const {
  std::vector<std::string> lines;
  std::istringstream in(log());
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(text) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

int DevServer::echoPort() const {
  // Logged before the port line is printed, so it is on file once the server runs.
  const std::string mark = "echo listening on 127.0.0.1:";
  for (const std::string& line : logLines(mark)) {
    // The first match decides. Parsing stops at the first character that is no digit, so a line
    // ending in ":4567" gives 4567.
    return std::atoi(line.c_str() + line.find(mark) + mark.size());
  }
  return 0;
}

}  // namespace test
