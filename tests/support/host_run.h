#pragma once

#include <string>
#include <vector>

namespace test {

struct HostRun {
  int exitCode;
  // Standard output and standard error together.
  std::string out;
};

// Runs the program with the arguments and waits for it to end.
HostRun runHost(const std::string& program, const std::vector<std::string>& args);

// Writes content to a new file at path with exactly that mode (umask aside); false on failure.
bool writeFileWithMode(const std::string& path, const std::string& content, int mode);

// Whether one whole line of out is `line`.
bool hasLine(const std::string& out, const std::string& line);

}  // namespace test
