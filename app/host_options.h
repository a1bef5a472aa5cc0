#pragma once

#include <optional>
#include <string>
#include <vector>

// The host's command line.
struct HostOptions {
  std::string dataDir;            // resource root; data.bundle/ lies under it
  std::string homeDir;            // writable folder, created when missing
  std::optional<double> seconds;  // run time; until stopped when absent
  // The game server "host:port", seeded as the settings "Ip" and "Port"; empty: as saved.
  std::string serverHost;
  std::string serverPort;
  // The port the latency monitor probes on the game server's host; empty: its default.
  std::string echoPort;
  // Credentials seeded as the saved login (with "auto" on); empty user: as saved. The password
  // never comes from the command line, which every user of the machine can read: it is read from
  // passwordFile or the environment (resolvePassword, app/host_password.h).
  std::string user;
  std::string passwordFile;
  std::string password;
  bool trace = false;
  bool dump = false;     // print the running scene at the end
  std::string shotFile;  // the last frame's picture is saved here as a PNG; empty: none
  // The autopilot's game (0 to 12): it opens the game's rooms, joins the first table and plays.
  std::optional<int> play;
  bool help = false;
};

// Parses "--data DIR", "--home DIR", "--server HOST:PORT", "--echo-port PORT", "--user NAME",
// "--password-file FILE", "--seconds N", "--play GAME", "--trace", "--dump", "--shot FILE" and
// "--help" (each value also as "--name=value"). nullopt with a reason in error for anything else
// (the old "--password PASS" included), a missing value or folder, a server without a host or a
// port from 1 to 65535, an echo port that is no port from 1 to 65535, a password file without a
// user, a run time that is not a number from 0 to 10^7, or a game that is not a number from 0 to
// 12. The error never repeats a password.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kHostUsage;
