// The desktop host: starts the client headless as the application delegate does on a phone and
// runs its frames from the wall clock at 60 a second.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/host_options.h"
#include "core/manager/game_manager.h"
#include "core/net/client.h"
#include "core/net/ping_network.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"
#include "shell/file_secret_store.h"

namespace {

constexpr int kBadOptions = 2;
constexpr int kCannotStart = 1;
constexpr double kFramesPerSecond = 60;
// A frame after a long stall (a suspended process) steps at most this much time.
constexpr double kMaxFrameSeconds = 0.25;
// The game server's host when the settings name none: the local server of tools/devserver.
constexpr const char* kDefaultServerHost = "127.0.0.1";
constexpr float kProbeInterval = 5;
constexpr float kProbeConnectTimeout = 15;

volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int) {
  stopRequested = 1;
}

bool isFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// The search paths as start-up sets them, for the larger design resolution.
const std::vector<std::string> kSearchPaths = {"fonts", "sound.bundle", "data.bundle",
                                               "image.bundle/public", "image.bundle/1280"};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<HostOptions> options =
      parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "vexmora: %s\n%s", error.c_str(), kHostUsage);
    return kBadOptions;
  }
  if (options->help) {
    std::fputs(kHostUsage, stdout);
    return 0;
  }
  if (!isFolder(options->dataDir)) {
    std::fprintf(stderr, "vexmora: no data folder %s\n", options->dataDir.c_str());
    return kBadOptions;
  }
  std::error_code made;
  std::filesystem::create_directories(options->homeDir, made);
  if (!isFolder(options->homeDir)) {
    std::fprintf(stderr, "vexmora: cannot make the writable folder %s\n", options->homeDir.c_str());
    return kCannotStart;
  }

  if (options->trace) {
    trace::setSink([](const std::string& line) {
      std::fputs(line.c_str(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    });
  }
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);

  auto& files = engine::FileUtils::getInstance();
  files.setWritablePath(options->homeDir);
  files.setResourceRoot(options->dataDir);
  engine::SettingsStore::getInstance().open(files.writablePath() + "settings");
  FileSecretStore secrets(files.writablePath());
  trace::emit("host", "data " + options->dataDir + " home " + files.writablePath());

  auto& director = engine::Director::getInstance();
  director.setAnimationInterval(static_cast<float>(1 / kFramesPerSecond));
  GameManager* manager = GameManager::getInstance();
  manager->setSecretStore(&secrets);
  manager->setMainConnection(&Client::getInstance());
  // The manager steps the latency monitor and hears its verdicts; it probes only while a table
  // has started it and the main connection is up.
  PingNetwork& ping = PingNetwork::getInstance();
  ping.setMainConnection(&Client::getInstance());
  manager->setLatencyMonitor(&ping);
  manager->start();
  files.setSearchPaths(kSearchPaths);
  const std::string& serverHost = manager->getServerHost();
  ping.setupInfo(serverHost.empty() ? kDefaultServerHost : serverHost, PingNetwork::kPort);
  ping.setupTime(kProbeInterval, kProbeConnectTimeout);
  const char probe = 0;  // its value means nothing
  ping.setData(&probe, 1, true);

  using Clock = std::chrono::steady_clock;
  const auto interval = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1 / kFramesPerSecond));
  const Clock::time_point begin = Clock::now();
  Clock::time_point last = begin;
  Clock::time_point next = begin;
  while (!stopRequested && !director.ended()) {
    Clock::time_point now = Clock::now();
    if (options->seconds &&
        std::chrono::duration<double>(now - begin).count() >= *options->seconds) {
      break;
    }
    double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
    last = now;
    director.step(static_cast<float>(dt));
    next += interval;
    if (next < now) next = now;  // behind: pace from here rather than rush to catch up
    std::this_thread::sleep_until(next);
  }

  double ran = std::chrono::duration<double>(Clock::now() - begin).count();
  char summary[96];
  std::snprintf(summary, sizeof summary, "ran %ld frames in %.2f s%s", director.frames(), ran,
                stopRequested ? " (stopped by signal)" : "");
  trace::emit("host", summary);
  manager->setSecretStore(nullptr);
  ping.stop();
  manager->stop();
  trace::emit("host", "stopped");
  trace::setSink(nullptr);
  return 0;
}
