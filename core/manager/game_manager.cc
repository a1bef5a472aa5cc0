/*
 * Adds server choice, picture downloads, the server's configuration and time spent in the
 * background to the base manager. When no host is known, startNetwork goes to nextIp, which takes
 * an address from the list or downloads the list first; onIpList then fills it and calls nextIp
 * again. The outcome is queued as an event, and a fetched picture as a packet, so both reach the
 * screen through the base class's dispatch. A stored host is read by loadConfig, which therefore
 * has to run before startNetwork can use it.
 */
#include "core/manager/game_manager.h"

#include <ctime>

#include "core/cache/image_reply.h"
#include "core/config/settings_keys.h"
#include "core/json/obj.h"
#include "core/message/packet.h"
#include "engine/network/http_client.h"

namespace {
GameManager* current = nullptr;
}  // namespace

GameManager::GameManager()
    : userData_(engine::Ref<Packet>::adopt(new Packet(-1))),
      serverConfig_(engine::Ref<Obj>::adopt(new Obj(Obj::ObjType::Map))),
      hotLine_(settings_key::kDefaultHotLine) {
  // A virtual call made in a constructor stops at this class, so a subclass's own setProductID
  // does not run here.
  setProductID(8);
  current = this;
}

GameManager::~GameManager() {
  // With two managers the later one is current, and destroying the earlier one must not clear it.
  if (current == this) current = nullptr;
}

// The constructor sets current itself, so the result of new is not stored here.
GameManager* GameManager::getInstance() {
  // Never destroyed: it lives until the process ends.
  if (!current) new GameManager();
  return current;
}

bool GameManager::getConfig(ConfigType type) const {
  int index = static_cast<int>(type);
  return index >= 0 && index < kConfigTypeCount && switches_[index];
}

void GameManager::changeConfig(ConfigType type, bool value) {
  int index = static_cast<int>(type);
  if (index < 0 || index >= kConfigTypeCount) return;
  switches_[index] = value;
  settings().setBool(settings_key::kSwitches[index].key, value);
  // changeVolumn reads switches_, so the new value has to be in place before this call.
  if (type == ConfigType::Voice) changeVolumn();
}

void GameManager::loadConfig() {
  SuperManager::loadConfig();
  forgotLine_ = settings().getString(settings_key::kForgotLine, "");
  forgotFormat_ = settings().getString(settings_key::kForgotFormat, "");
  hotLine_ = settings().getString(settings_key::kHotLine, settings_key::kDefaultHotLine);
  roomLevel_ = -1;
}

void GameManager::requestImage(const std::string& url) {
  engine::HttpRequest request;
  request.url = url;
  // The tag comes back with the response, so the callback can find the URL without capturing
  // anything, not even this.
  request.tag = url;
  request.callback = [](const engine::HttpResponse& response) {
    // The manager of the moment: the one that asked may be gone (tests make several).
    SuperManager* manager = SuperManager::getInstance();
    if (!manager) return;
    // Null means the reply was dropped; otherwise pushPacket takes over the packet's reference.
    if (Packet* packet = storeImageReply(manager->getStorage(), response.tag, response)) {
      manager->pushPacket(packet);
    }
  };
  engine::HttpClient::getInstance().send(std::move(request));
}

void GameManager::startNetwork() {
  if (!getServerHost().empty()) {
    SuperManager::startNetwork();
  } else {
    nextIp();
  }
}

void GameManager::nextIp() {
  if (serverList_.empty()) {
    if (ipListUrl_.empty()) {
      pushEvent(kNoServerEvent, "");
      return;
    }
    if (ipListPending_) return;
    ipListPending_ = true;
    engine::HttpRequest request;
    request.url = ipListUrl_;
    request.tag = "iplist";
    // The callback holds a weak pointer on purpose: a shared one would keep the token alive, and
    // lock() would succeed even after the manager is gone.
    std::weak_ptr<char> alive = alive_;
    request.callback = [this, alive](const engine::HttpResponse& response) {
      if (alive.lock()) onIpList(response);
    };
    (httpClient_ ? *httpClient_ : engine::HttpClient::getInstance()).send(std::move(request));
    return;
  }
  std::optional<std::string> entry = serverList_.next();
  if (entry) {
    pushEvent(kNextServerEvent, *entry);
  } else {
    pushEvent(kNoServerEvent, "");
  }
}

void GameManager::onIpList(const engine::HttpResponse& response) {
  // Cleared before every exit, so after a failed download the next nextIp call can send a new
  // request.
  ipListPending_ = false;
  bool answered = response.succeeded && response.status >= 200 && response.status < 300;
  // A 204 with an empty body passes the status test but fails here on its size.
  if (!answered || response.body.size() < 2) {
    pushEvent(kNoServerEvent, "");
    return;
  }
  serverList_.replace(parseIpList(response.body));
  if (serverList_.empty()) {
    pushEvent(kNoServerEvent, "");
  } else {
    // The list has entries now, so this call goes straight to next() and cannot start another
    // download.
    nextIp();
  }
}

void GameManager::addData(const std::string& key, const Packet* reply) {
  // A reply without the key leaves the earlier value in the record.
  if (reply && reply->contain(key)) userData_->add(key, reply->getString(key));
}

void GameManager::setServerConfig(const std::string& json) {
  if (json.empty()) return;
  engine::Ref<Obj> parsed = engine::Ref<Obj>::adopt(Obj::parse(json));
  if (parsed && parsed->getType() == Obj::ObjType::Map) {
    serverConfig_ = parsed;
  } else {
    // An empty map, not null: getServer and both lookups dereference serverConfig_ without a
    // check.
    serverConfig_ = engine::Ref<Obj>::adopt(new Obj(Obj::ObjType::Map));
  }
}

int GameManager::getServerConfig(int key, int fallback) const {
  Obj* member = serverConfig_->at(std::to_string(key));
  return member && member->isNumber() ? member->getInt() : fallback;
}

std::string GameManager::getServerData(const std::string& key) const {
  Obj* member = serverConfig_->at(key);
  return member && member->getType() == Obj::ObjType::String ? member->getString() : "";
}

namespace {

float localSecondsOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // 01:02:03 gives 3600 + 120 + 3 = 3723. Values of this size are whole numbers a float holds
  // exactly.
  return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace

void GameManager::pause() {
  pauseAt(localSecondsOfDay());
}

void GameManager::resume() {
  resumeAt(localSecondsOfDay());
}

void GameManager::pauseAt(float secondsOfDay) {
  SuperManager::pause();
  // From here until resumeAt the field holds a time of day, not a duration.
  resumeTime_ = secondsOfDay;
}

void GameManager::resumeAt(float secondsOfDay) {
  // Paused at 36000 and resumed at 36090 gives 90. It is computed before the base call, so the
  // screen's onResume can already read the time away. Each call needs its own pauseAt before it,
  // as the subtraction overwrites the start time.
  resumeTime_ = secondsOfDay - resumeTime_;
  SuperManager::resume();
}
