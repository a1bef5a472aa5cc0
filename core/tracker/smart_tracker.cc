/*
 * Gathers log lines in buffer_ and posts them in batches, one request at a time. send adds a line
 * and calls post when no request is out; onReply then posts whatever gathered meanwhile, so
 * successes keep the chain going until the buffer is empty. After a failure the next post waits
 * for another send.
 */
#include "core/tracker/smart_tracker.h"

#include <cstdio>
#include <ctime>
#include <random>

#include "core/config/settings_keys.h"
#include "core/manager/super_manager.h"
#include "engine/network/http_client.h"

namespace {

constexpr int kFailuresBeforeSilence = 3;

std::string clockText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace

SmartTracker& SmartTracker::getInstance() {
  static SmartTracker tracker;
  return tracker;
}

SmartTracker::SmartTracker(engine::HttpClient* client)
    : client_(client), self_(std::make_shared<SmartTracker*>(this)) {}

SmartTracker::~SmartTracker() {
  *self_ = nullptr;
}

engine::HttpClient& SmartTracker::client() {
  return client_ ? *client_ : engine::HttpClient::getInstance();
}

void SmartTracker::init() {
  SuperManager* manager = SuperManager::getInstance();
  if (!manager) return;
  Settings& settings = manager->settings();
  id_ = settings.getString(settings_key::kTracker, "");
  if (id_.empty()) {
    std::random_device seed;
    int number = std::uniform_int_distribution<int>(0, 999)(seed);
    char text[8];
    // Padded to three digits, so a draw of 7 is kept as "007".
    std::snprintf(text, sizeof text, "%03d", number);
    id_ = text;
    settings.setString(settings_key::kTracker, id_);
  }
  active_ = true;
  sending_ = false;
  failures_ = 0;
}

void SmartTracker::send(const std::string& text) {
  if (!active_ || link_.empty()) return;
  if (!buffer_.empty()) buffer_ += '\n';
  buffer_ += "[" + clockText() + "][" + id_ + "]" + text;
  if (!sending_) post();
}

void SmartTracker::sendAppStarted() {
  SuperManager* manager = SuperManager::getInstance();
  if (manager) send("AppStarted: " + manager->getPlatform());
}

void SmartTracker::post() {
  if (buffer_.empty()) return;
  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::kPost;
  request.url = link_;
  request.tag = "tracker";
  // The swap leaves buffer_ empty for lines that arrive while this batch is out.
  request.body.swap(buffer_);
  // Captures the shared cell, not this: the callback keeps the cell alive and can see in it that
  // the tracker has gone.
  request.callback = [self = self_](const engine::HttpResponse& response) {
    // A reply of any status but 2xx counts as a failure, like a broken transfer.
    bool ok = response.succeeded && response.status >= 200 && response.status < 300;
    if (SmartTracker* tracker = *self) tracker->onReply(ok);
  };
  // Set before the request goes out; a reply delivered inside that call would otherwise have its
  // reset overwritten.
  sending_ = true;
  client().send(std::move(request));
}

void SmartTracker::onReply(bool ok) {
  sending_ = false;
  if (ok) {
    failures_ = 0;
    post();
    return;
  }
  // A success resets the count, so only failures in a row add up; after the third, send ignores
  // its text until the tracker is activated again.
  if (++failures_ >= kFailuresBeforeSilence) active_ = false;
}
