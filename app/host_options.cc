#include "app/host_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

const char* const kHostUsage =
    "usage: vexmora --data DIR --home DIR [--seconds N] [--trace]\n"
    "  --data DIR     resource root (the folder that holds data.bundle/)\n"
    "  --home DIR     writable folder for settings and caches (created when missing)\n"
    "  --seconds N    run for N seconds of wall-clock time, then stop (default: until stopped)\n"
    "  --trace        print one line per traced event\n";

namespace {

std::optional<double> parseSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0 ||
      value > 1e7) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  HostOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (name == "--trace" || name == "--help") {
      if (inlineValue) {
        error = name + " takes no value";
        return std::nullopt;
      }
      (name == "--trace" ? options.trace : options.help) = true;
    } else if (name == "--data" || name == "--home") {
      std::optional<std::string> folder = value();
      if (!folder || folder->empty()) {
        error = name + " needs a folder";
        return std::nullopt;
      }
      (name == "--data" ? options.dataDir : options.homeDir) = *folder;
    } else if (name == "--seconds") {
      std::optional<std::string> text = value();
      options.seconds = text ? parseSeconds(*text) : std::nullopt;
      if (!options.seconds) {
        error = "--seconds needs a number of seconds from 0 to 10000000";
        return std::nullopt;
      }
    } else {
      error = "unknown option " + args[i];
      return std::nullopt;
    }
  }
  if (options.help) return options;
  if (options.dataDir.empty() || options.homeDir.empty()) {
    error = "--data and --home are required";
    return std::nullopt;
  }
  return options;
}
