#pragma once

#include <optional>
#include <string>
#include <vector>

// The host's command line.
struct HostOptions {
  std::string dataDir;            // resource root; data.bundle/ lies under it
  std::string homeDir;            // writable folder, created when missing
  std::optional<double> seconds;  // run time; until stopped when absent
  bool trace = false;
  bool help = false;
};

// Parses "--data DIR", "--home DIR", "--seconds N", "--trace" and "--help" (each value also as
// "--name=value"). nullopt with a reason in error for anything else, a missing value or folder,
// or a run time that is not a number from 0 to 10^7.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kHostUsage;
