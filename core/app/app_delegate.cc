/*
 * Takes the program through launching, the background and back, and its end, by driving the
 * manager, the screens, the pack downloader and the probes. Launching depends on its order: the
 * manager gets its settings before it starts, and resetGLView records the design before the packs
 * and the search paths read it. The start screen opens only after those paths are set and the
 * startup reset has run.
 */
#include "core/app/app_delegate.h"

#include <cstdio>
#include <vector>

#include "core/app/pack_downloader.h"
#include "core/app/screen_registry.h"
#include "core/config/config_type.h"
#include "core/manager/game_manager.h"
#include "core/native/native_util.h"
#include "core/net/ping_network.h"
#include "core/net/server_list.h"
#include "core/trace/trace.h"
#include "core/tracker/smart_tracker.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/particle_system.h"

namespace {

constexpr float kFramesPerSecond = 60;
constexpr const char* kVexmoraName = "Vexmora";
constexpr const char* kTolkName = "Tolk";

}  // namespace

// The manager, registry and monitor are borrowed; the manager must outlive this object, whose
// destructor still calls it.
AppDelegate::AppDelegate(GameManager& manager, ScreenRegistry& screens, PingNetwork* latency,
                         AppAddresses addresses)
    : manager_(manager), screens_(screens), latency_(latency), addresses_(std::move(addresses)) {}

AppDelegate::~AppDelegate() {
  manager_.stop();  // a no-op when the manager has stopped already
  // Null when launching never ran.
  if (packs_) packs_->destroyDownloader();
}

DataDownloader* AppDelegate::packs() {
  return packs_.get();
}

bool AppDelegate::applicationDidFinishLaunching() {
  // Read once here: it picks the app name and later decides whether the tracker may start.
  const bool vexmora = NativeUtil::Vexmora();
  manager_.setAppName(vexmora ? kVexmoraName : kTolkName);
  auto& director = engine::Director::getInstance();
  director.setAnimationInterval(1 / kFramesPerSecond);

  manager_.setProductID(kProductId);
  manager_.setAppVersion(GameManager::kAppVersion);
  manager_.setTerm(addresses_.term);
  // With no service the URL stays empty and ipListUrl is not called.
  manager_.setIpListUrl(
      addresses_.ipListService.empty()
          ? ""
          : ipListUrl(addresses_.ipListService, NativeUtil::getDtid(), manager_.getPlatform()));
  manager_.start();
  // Must come before getScreenInfo is read below, since it chooses the record from the view's
  // frame.
  resetGLView(manager_);
  const ScreenInfo& design = manager_.getScreenInfo();
  packs_ = std::make_unique<PackDownloader>();
  packs_->createDownloader(PackDownloader::kFolderWord, design.id == kLargeScreen.id);
  if (!addresses_.resourceLink.empty()) packs_->setLink(addresses_.resourceLink);
  trace::emit("app", manager_.getAppName() + " " + manager_.getAppVersion() + " product " +
                         std::to_string(manager_.getProductID()) + " design " + design.name);

  engine::FileUtils::getInstance().setSearchPaths({"fonts", "sound.bundle", "data.bundle",
                                                   "image.bundle/public",
                                                   "image.bundle/" + design.name});
  if (startupReset_) {
    // Moved out and cleared before the call, so it runs once even if launching is repeated, and a
    // new reset set while it runs is kept. The explicit null is needed because a moved-from
    // std::function has no specified state.
    std::function<void()> reset = std::move(startupReset_);
    startupReset_ = nullptr;
    reset();
  }
  screens_.open(screen_name::kStart, ScreenTransition::Fade, kStartFadeSeconds);
  manager_.changeConfig(ConfigType::Invite, true);

  if (latency_) {
    // A host from the settings wins over the built-in default.
    const std::string& host = manager_.getServerHost();
    latency_->setupInfo(host.empty() ? addresses_.defaultServerHost : host, PingNetwork::kPort);
    latency_->setupTime(kProbeInterval, kProbeConnectTimeout);
    const char probe = 0;  // its value means nothing
    latency_->setData(&probe, 1, true);
  }
  NativeUtil::getGcmid();  // asked once; the requests read it again when they need it
  // Needs both the other product mode and an address; the link is set before init, and the first
  // line is sent after it.
  if (!vexmora && !addresses_.trackerLink.empty()) {
    SmartTracker& tracker = SmartTracker::getInstance();
    tracker.setLink(addresses_.trackerLink);
    tracker.init();
    tracker.sendAppStarted();
  }
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  // Drawing stops before the manager pauses; on return it starts again before the manager resumes.
  engine::Director::getInstance().stopAnimation();
  manager_.pause();
  trace::emit("app", "background");
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::getInstance().startAnimation();
  trace::emit("app", "foreground");
  manager_.resume();
}

void AppDelegate::resetGLView(GameManager& manager) {
  auto& director = engine::Director::getInstance();
  engine::Size frame = director.getFrameSize();
  // Written as a negation so that NaN is caught as well as zero and negative sizes, which would
  // spoil the divisions below.
  if (!(frame.width > 0 && frame.height > 0)) frame = {kLargeScreen.width, kLargeScreen.height};
  const float width = frame.width;
  const float height = frame.height;
  const bool landscape = width > height;
  const ScreenInfo& info = chooseScreenInfo(width, height);
  manager.setScreenInfo(info);
  const float scale = codeScaleFor(width, height);
  manager.setCodeScale(scale);
  // Landscape scales by height, portrait by width, and a square frame counts as portrait. A frame
  // 1000 by 500 with a record height of 750 gives 1.5.
  director.setContentScaleFactor(landscape ? info.height / height : info.width / width);
  // The design size is the frame itself, not the record's size; the difference between them is
  // carried by the content scale factor.
  director.setDesignResolutionSize(frame);
  engine::ParticleSystem::setSizeRatio(scale);
}
