/*
 * Turns the host's argument list into a HostOptions value, or into one error text when something
 * is wrong. A single pass splits each argument into a name and an optional inline value, checks
 * the value with the small parsers above it and stores it. Rules that span several options are
 * checked after the pass, so options may come in any order. The first problem ends parsing, and
 * when an option is repeated the last value stays.
 */
#include "app/host_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

// A const at namespace scope is private to its source file unless it was first declared extern,
// which the included header does; main.cc could not link to it otherwise. The text repeats the
// parser's options and the defaults by hand, so keep them in step.
const char* const kHostUsage =
    "usage: vexmora --data DIR --home DIR [--server HOST:PORT] [--echo-port PORT]\n"
    "               [--user NAME [--password-file FILE]] [--seconds N] [--play GAME] [--trace]\n"
    "               [--dump] [--shot FILE]\n"
    "  --data DIR            resource root (the folder that holds data.bundle/)\n"
    "  --home DIR            writable folder for settings and caches (created owner-only when\n"
    "                        missing)\n"
    "  --server HOST:PORT    the game server, saved as the settings Ip and Port\n"
    "  --echo-port PORT      the port of the game server's host that the latency monitor\n"
    "                        probes at a table (default: 8899)\n"
    "  --user NAME           saved as the login to use automatically, with the password read\n"
    "                        from --password-file or else from the environment variable\n"
    "                        VEXMORA_PASSWORD (kept in the secret store)\n"
    "  --password-file FILE  the password on the first line of FILE, which must be owner-only\n"
    "                        (chmod 600 FILE)\n"
    "  --seconds N           run for N seconds of wall-clock time, then stop (default: until\n"
    "                        stopped)\n"
    "  --play GAME           touch the screens like a player: open game GAME's rooms from the\n"
    "                        home screen, join the first table, play its hands (the first\n"
    "                        action button of each turn), leave after the first hand\n"
    "  --trace               print one line per traced event (secrets masked)\n"
    "  --dump                print the running scene's tree at the end of the run\n"
    "  --shot FILE           save a picture (PNG) of the last frame to FILE at the end of the\n"
    "                        run\n";

namespace {

std::optional<double> parseSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // strtod sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would look like a failure.
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // The end pointer must reach the end of the text, which refuses "5s". The finite test refuses
  // "inf" and "nan", which strtod accepts. "1.5" and "1e3" pass, and so does 0.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0 ||
      value > 1e7) {
    return std::nullopt;
  }
  return value;
}

// A port from 1 to 65535 in decimal digits, written back without leading zeros.
bool parsePort(const std::string& digits, std::string& port) {
  // Five digits at most keep strtol far from overflow and the digit test excludes signs and
  // spaces. "00080" becomes "80", but "000080" is refused for its length.
  if (digits.empty() || digits.size() > 5 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  long number = std::strtol(digits.c_str(), nullptr, 10);
  if (number < 1 || number > 65535) return false;
  port = std::to_string(number);
  return true;
}

// "host:port" with a port from 1 to 65535; the host is everything before the last colon.
bool parseServer(const std::string& text, std::string& host, std::string& port) {
  // Searching from the right lets the host hold colons itself: "a:b:80" gives host "a:b" and port
  // "80". A colon in first place means an empty host and is refused.
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  if (!parsePort(text.substr(colon + 1), port)) return false;
  // Set only after the port has passed, so a refused text leaves both outputs as they were.
  host = text.substr(0, colon);
  return true;
}

}  // namespace

std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  HostOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only arguments starting with two dashes are split, and at the first equals sign, so
    // "--shot=a=b" gives the value "a=b". "--shot=" gives an empty value, which is different from
    // none.
    if (size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    // Call this once per option: without an inline value it advances the loop's own index, so that
    // the argument it takes is not read again as an option.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // Flags refuse an inline value, so "--trace=0" is an error instead of quietly turning tracing
    // on.
    if (name == "--trace" || name == "--help" || name == "--dump") {
      if (inlineValue) {
        error = name + " takes no value";
        return std::nullopt;
      }
      (name == "--trace" ? options.trace : name == "--dump" ? options.dump : options.help) = true;
    } else if (name == "--data" || name == "--home") {
      std::optional<std::string> folder = value();
      if (!folder || folder->empty()) {
        error = name + " needs a folder";
        return std::nullopt;
      }
      (name == "--data" ? options.dataDir : options.homeDir) = *folder;
    } else if (name == "--server") {
      std::optional<std::string> text = value();
      if (!text || !parseServer(*text, options.serverHost, options.serverPort)) {
        error = "--server needs HOST:PORT with a port from 1 to 65535";
        return std::nullopt;
      }
    } else if (name == "--shot") {
      std::optional<std::string> file = value();
      if (!file || file->empty()) {
        error = "--shot needs a file";
        return std::nullopt;
      }
      options.shotFile = *file;
    } else if (name == "--echo-port") {
      std::optional<std::string> text = value();
      if (!text || !parsePort(*text, options.echoPort)) {
        error = "--echo-port needs a port from 1 to 65535";
        return std::nullopt;
      }
    } else if (name == "--user" || name == "--password-file") {
      std::optional<std::string> text = value();
      if (!text || text->empty()) {
        error = name + " needs a value";
        return std::nullopt;
      }
      (name == "--user" ? options.user : options.passwordFile) = *text;
    } else if (name == "--password") {
      // Both spellings arrive here, since "--password=x" was already cut at the equals sign. The
      // value is neither stored nor put into the message.
      error =
          "--password is not taken: every user of the machine can read a command line; give "
          "--password-file FILE or set VEXMORA_PASSWORD";
      return std::nullopt;
    } else if (name == "--seconds") {
      std::optional<std::string> text = value();
      // A missing value and an unreadable one both end as an absent number, so one test covers
      // them.
      options.seconds = text ? parseSeconds(*text) : std::nullopt;
      if (!options.seconds) {
        error = "--seconds needs a number of seconds from 0 to 10000000";
        return std::nullopt;
      }
    } else if (name == "--play") {
      std::optional<std::string> text = value();
      const bool digits = text && !text->empty() && text->size() <= 2 &&
                          text->find_first_not_of("0123456789") == std::string::npos;
      // Two digits at most keep atoi in range. "07" gives 7, "13" fails the range test below, and
      // text that is not digits becomes -1 and fails there too.
      const int game = digits ? std::atoi(text->c_str()) : -1;
      if (game < 0 || game > 12) {
        error = "--play needs a game id from 0 to 12";
        return std::nullopt;
      }
      options.play = game;
    } else {
      // Only the name: what follows an unknown word might be a password.
      error = name.rfind("--", 0) == 0 ? "unknown option " + name : "unexpected argument";
      return std::nullopt;
    }
  }
  // Help waives the checks below, so it works without the folders. It is tested after the pass, so
  // a wrong option elsewhere on the line is still reported.
  if (options.help) return options;
  // Checked here and not at the option itself, because --user may follow --password-file.
  if (!options.passwordFile.empty() && options.user.empty()) {
    error = "--password-file needs --user";
    return std::nullopt;
  }
  if (options.dataDir.empty() || options.homeDir.empty()) {
    error = "--data and --home are required";
    return std::nullopt;
  }
  return options;
}
