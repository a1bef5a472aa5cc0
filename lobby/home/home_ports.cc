#include "lobby/home/home_ports.h"

#include "core/trace/trace.h"
#include "engine/scene/node.h"

namespace home {

namespace {

engine::Node* placeholder(const char* name, float width, float height) {
  engine::Node* node = engine::Node::create();
  node->setName(name);
  node->setContentSize(engine::Size(width, height));
  return node;
}

}  // namespace

Ports& ports() {
  static Ports current;
  return current;
}

void resetPorts() {
  ports() = Ports{};
}

engine::Node* makeTicker(float width, bool countdown) {
  if (ports().makeTicker) return ports().makeTicker(width, countdown);
  return placeholder("FadeSequence", width, 0);
}

void loadTicker(engine::Node* ticker, Obj* data) {
  if (ticker && ports().loadTicker) ports().loadTicker(ticker, data);
}

engine::Node* makeBanner(float width, float height) {
  if (ports().makeBanner) return ports().makeBanner(width, height);
  return placeholder("FadeImage", width, height);
}

void fillBanner(engine::Node* banner) {
  if (banner && ports().fillBanner) ports().fillBanner(banner);
}

engine::Node* makeAds(AdsListener* listener) {
  if (ports().makeAds) return ports().makeAds(listener);
  engine::Node* node = placeholder("Ads", 0, 0);
  node->setVisible(false);  // a bar with nothing queued is hidden
  return node;
}

void addAd(engine::Node* ads, const std::string& text, int action) {
  if (ads && ports().addAd) ports().addAd(ads, text, action);
}

int notifyCount() {
  return ports().notifyCount ? ports().notifyCount() : 0;
}

int unreadChats(const std::string& user) {
  return ports().unreadChats ? ports().unreadChats(user) : 0;
}

void showNotifyCenter() {
  if (ports().showNotifyCenter) {
    ports().showNotifyCenter();
  } else {
    trace::emit("popup", "NotifyCenter not built yet");
  }
}

}  // namespace home
