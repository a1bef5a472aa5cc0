// The desktop host: starts the client headless as the application delegate does on a phone and
// runs its frames from the wall clock at 60 a second.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/autopilot.h"
#include "app/host_options.h"
#include "app/host_password.h"
#include "app/host_shell.h"
#include "core/app/app_delegate.h"
#include "core/app/screen_registry.h"
#include "core/config/settings_keys.h"
#include "core/data/files.h"
#include "core/manager/game_manager.h"
#include "core/net/client.h"
#include "core/net/ping_network.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"
#include "engine/render/image_store.h"
#include "engine/scene/dump.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "lobby/home/home_screen.h"
#include "lobby/invite/invite_popup.h"
#include "lobby/join/join_table.h"
#include "lobby/notices/notice_wiring.h"
#include "lobby/notices/notify_center.h"
#include "lobby/rankings/achieve_screen.h"
#include "lobby/rooms/room_screen.h"
#include "screens/game/screen_session_view.h"
#include "screens/registry/popup_registry.h"
#include "screens/registry/screen_factory.h"
#include "screens/session/login_session.h"
#include "screens/session/pack_hooks.h"
#include "screens/session/session_wiring.h"
#include "screens/start/start_screen_factory.h"
#include "shell/file_secret_store.h"
#include "table/board/board_screen.h"
#include "table/bubbles/hint_hooks.h"
#include "table/options/table_options.h"
#include "table/pots/pot_hooks.h"
#include "table/results/result_hooks.h"
#include "table/voice/voice_hooks.h"

namespace {

constexpr int kBadOptions = 2;
constexpr int kCannotStart = 1;
constexpr int kShotNotSaved = 1;
constexpr double kFramesPerSecond = 60;
// A frame after a long stall (a suspended process) steps at most this much time.
constexpr double kMaxFrameSeconds = 0.25;

volatile std::sig_atomic_t stopRequested = 0;
// SIGUSR1 sends the program to the background, SIGUSR2 brings it back.
volatile std::sig_atomic_t backgroundRequested = 0;
volatile std::sig_atomic_t foregroundRequested = 0;

void onStopSignal(int) {
  stopRequested = 1;
}

void onBackgroundSignal(int signal) {
  (signal == SIGUSR1 ? backgroundRequested : foregroundRequested) = 1;
}

// The options' server and login become the saved ones, as if typed in an earlier run.
void seedSettings(GameManager& manager, const HostOptions& options) {
  Settings& settings = manager.settings();
  if (!options.serverHost.empty()) {
    settings.setString(settings_key::kIp, options.serverHost);
    settings.setString(settings_key::kPort, options.serverPort);
  }
  if (!options.user.empty()) {
    settings.setString(settings_key::kUsername, options.user);
    settings.setString(settings_key::kPassword, options.password);
    settings.setBool(settings_key::kAuto, true);
  }
}

// Saves the last frame's picture; a relative file is taken from the folder the host started in.
bool saveShot(const std::string& file) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(file, error);
  if (error) return false;
  engine::render::ImageStore::getInstance().setReporter(
      [](const std::string& problem) { trace::emit("shot", "image refused " + problem); });
  bool saved = engine::saveRunningScene(path.string());
  engine::render::ImageStore::getInstance().setReporter(nullptr);
  engine::render::ImageStore::getInstance().clear();
  trace::emit("host", (saved ? "shot saved " : "shot not saved ") + path.string());
  return saved;
}

bool isFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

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
  if (!resolvePassword(*options, std::getenv(kPasswordVariable), error)) {
    std::fprintf(stderr, "vexmora: %s\n", error.c_str());
    return kBadOptions;
  }
  if (!isFolder(options->dataDir)) {
    std::fprintf(stderr, "vexmora: no data folder %s\n", options->dataDir.c_str());
    return kBadOptions;
  }
  // Owner-only, missing parents included: it holds the player's settings, caches and secrets.
  if (!entry::createFolder(options->homeDir)) {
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
  std::signal(SIGUSR1, onBackgroundSignal);
  std::signal(SIGUSR2, onBackgroundSignal);

  HostShell shell;
  setJavaShell(&shell);
  auto& files = engine::FileUtils::getInstance();
  files.setWritablePath(options->homeDir);
  files.setResourceRoot(options->dataDir);
  engine::SettingsStore::getInstance().open(files.writablePath() + "settings");
  FileSecretStore secrets(files.writablePath());
  trace::emit("host", "data " + options->dataDir + " home " + files.writablePath());

  auto& director = engine::Director::getInstance();
  GameManager* manager = GameManager::getInstance();
  manager->setSecretStore(&secrets);
  seedSettings(*manager, *options);
  manager->setMainConnection(&Client::getInstance());
  // The manager steps the latency monitor and hears its verdicts; it probes only while a table
  // has started it and the main connection is up.
  PingNetwork& ping = PingNetwork::getInstance();
  ping.setMainConnection(&Client::getInstance());
  manager->setLatencyMonitor(&ping);

  // The session lives for the whole run; every game screen sends through it. Start-up opens the
  // start screen, whose splash tries the automatic login; the login reply opens the home screen.
  ScreenRegistry& screens = ScreenRegistry::getInstance();
  ScreenSessionView view;
  ConnectionSender sender(*manager);
  ManagerNetwork network(*manager);
  SettingsCredentials credentials(manager->settings());
  notices::LobbyHooks hooks;
  LoginSession session(*manager, {sender, view, credentials, network, screens, &hooks});
  GameScreen::setSession(&session);
  // Game screens go into the one registry; the factory presents them.
  ScreenFactory& factory = ScreenFactory::getInstance();
  registerStartScreen(factory);
  factory.add(screen_name::kHome, [](const Packet&) { return HomeScreen::create(); });
  invite::registerPopup();
  factory.add(screen_name::kAchieve,
              [](const Packet& args) { return AchieveScreen::create(args); });
  notices::registerNotices(PopupRegistry::getInstance());
  // The table is laid out from the join reply handed to it once it is on stage.
  factory.add(screen_name::kBoard, [](const Packet&) { return BoardScreen::create(); });
  factory.add(screen_name::kRoom, [](const Packet& args) { return RoomScreen::create(args); });
  PopupRegistry::getInstance().add(popup_name::kJoinBoard, join::onJoinBoard);
  installPotHooks();
  installResultHooks();
  installVoiceHooks();
  installHintBubbles();
  // The settings popup of every screen and the table's option menu.
  table_options::install();
  auto app = std::make_unique<AppDelegate>(*manager, screens, &ping);
  app->setStartupReset(NotifyCenter::destroyInstance);
  app->applicationDidFinishLaunching();
  // Start-up aimed the monitor at the game server's host and the usual probe port.
  if (!options->echoPort.empty()) ping.setupInfo(ping.setup().host, options->echoPort);
  hooks.setDownloader(app->packs());
  std::optional<Autopilot> autopilot;
  if (options->play) autopilot.emplace(*options->play);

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
    if (backgroundRequested) {
      backgroundRequested = 0;
      app->applicationDidEnterBackground();
    }
    if (foregroundRequested) {
      foregroundRequested = 0;
      app->applicationWillEnterForeground();
    }
    double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
    last = now;
    director.step(static_cast<float>(dt));
    if (autopilot) autopilot->step(static_cast<float>(dt));
    next += interval;
    if (next < now) next = now;  // behind: pace from here rather than rush to catch up
    std::this_thread::sleep_until(next);
  }

  double ran = std::chrono::duration<double>(Clock::now() - begin).count();
  char summary[96];
  std::snprintf(summary, sizeof summary, "ran %ld frames in %.2f s%s", director.frames(), ran,
                stopRequested ? " (stopped by signal)" : "");
  trace::emit("host", summary);
  if (options->dump) {
    if (engine::Scene* running = director.getRunningScene()) {
      std::fputs(engine::dumpTree(*running).c_str(), stdout);
    }
  }
  bool shotFailed = !options->shotFile.empty() && !saveShot(options->shotFile);
  if (manager->getScreen<GameScreen*>()) manager->setScreen(nullptr);
  NotifyCenter::destroyInstance();
  GameScreen::setSession(nullptr);
  ping.stop();
  hooks.setDownloader(nullptr);
  app.reset();  // stops the manager, the connection and the pack downloader
  manager->setSecretStore(nullptr);
  setJavaShell(nullptr);
  trace::emit("host", "stopped");
  trace::setSink(nullptr);
  if (shotFailed) {
    std::fprintf(stderr, "vexmora: the picture could not be saved to %s\n",
                 options->shotFile.c_str());
    return kShotNotSaved;
  }
  return 0;
}
