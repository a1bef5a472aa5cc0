#pragma once

#include <functional>
#include <memory>
#include <string>

class DataDownloader;
class GameManager;
class PackDownloader;
class PingNetwork;
class ScreenRegistry;

// The built-in addresses of start-up; their values are the program's choice.
struct AppAddresses {
  std::string term = "http://127.0.0.1/terms";
  // The IP-list service; empty: no server list (the known host is connected to directly).
  std::string ipListService;
  // The game server's host when the settings name none; the latency monitor probes it.
  std::string defaultServerHost = "127.0.0.1";
  // The start-up tracker's address (Tolk build only); empty: no tracker.
  std::string trackerLink;
  // The resource server of the packs; empty: packs are queued but never fetched.
  std::string resourceLink;
};

// Start-up, the moves to the background and back, and the end, as the engine calls the
// application object. The manager, the registry and the latency monitor are the program's;
// a null monitor is left alone.
class AppDelegate {
 public:
  static constexpr int kProductId = 8;
  static constexpr float kStartFadeSeconds = 0.3f;
  static constexpr float kProbeInterval = 5;
  static constexpr float kProbeConnectTimeout = 15;

  AppDelegate(GameManager& manager, ScreenRegistry& screens, PingNetwork* latency,
              AppAddresses addresses = {});
  // Stops the manager (once), then the pack downloader.
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // In this order: the app name by the shell's product mode, 60 frames a second, product id 8,
  // version "4.0.0", the terms page and the IP-list URL, the manager's start, the design
  // resolution, the pack downloader (the 1280 packs for the large design), the search paths, the
  // start screen in a 0.3 s fade, the "Invite" switch on, the latency monitor's address and times,
  // the push-service id asked once, and in the Tolk build the tracker's first line. No connection
  // is opened.
  bool applicationDidFinishLaunching();
  // Drawing stops; the screen is paused and the cache index saved.
  void applicationDidEnterBackground();
  // Drawing starts again; a backlog of more than 10 packets drops the connection; the screen
  // resumes.
  void applicationWillEnterForeground();

  // The design resolution from the view's frame: the record, the code scale, the content
  // scale factor, the design size and the particle size ratio.
  static void resetGLView(GameManager& manager);

  // The resource packs, from launching to the end; null before.
  DataDownloader* packs();

  // Runs once in launching, before the start screen opens: what the program keeps across
  // screens starts afresh (the notification centre of an earlier start goes).
  void setStartupReset(std::function<void()> reset) { startupReset_ = std::move(reset); }

 private:
  GameManager& manager_;
  ScreenRegistry& screens_;
  PingNetwork* latency_;
  AppAddresses addresses_;
  std::unique_ptr<PackDownloader> packs_;
  std::function<void()> startupReset_;
};
