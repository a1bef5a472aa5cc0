#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "tests/support/recording_screen.h"
#include "ui/picture/image_info.h"
#include "ui/picture/image_requester.h"

namespace test {

// A current screen that takes image requests the way the game screen does, without a cache
// store: a fallback is delivered at once; the listener waits (retained) in one record per key
// until reply() delivers the key to every waiter and forgets the record.
class FakeImageRequester : public RecordingScreen, public ImageRequester {
 public:
  struct Request {
    IResource* listener;
    std::string key, version, fallback;
  };

  ~FakeImageRequester() override {
    for (auto& [key, info] : waiting_) info->release();
  }

  void requestImage(IResource* listener, const std::string& key, const std::string& version,
                    const std::string& fallback) override {
    requests.push_back({listener, key, version, fallback});
    if (!fallback.empty()) deliverResource(listener, key, version, fallback);
    if (key.empty()) return;
    ImageInfo*& info = waiting_[key];
    if (!info) {
      info = ImageInfo::create();
      info->retain();
    }
    info->push(listener);
  }

  void cancelImage(IResource* listener, const std::string& key) override {
    cancels.push_back(key);
    auto it = waiting_.find(key);
    if (it != waiting_.end()) it->second->remove(listener);
  }

  // The image arrived: every waiter of the key hears of it once.
  void reply(const std::string& key, const std::string& version, const std::string& path) {
    auto it = waiting_.find(key);
    if (it == waiting_.end()) return;
    engine::Ref<ImageInfo> info = engine::Ref<ImageInfo>::adopt(it->second);
    waiting_.erase(it);
    info->notify(key, version, path);
  }

  // Calls a listener directly, as a late or stray reply would.
  static void deliver(IResource* listener, const std::string& key, const std::string& version,
                      const std::string& path) {
    deliverResource(listener, key, version, path);
  }

  bool isWaiting(const IResource* listener, const std::string& key) const {
    auto it = waiting_.find(key);
    return it != waiting_.end() && it->second->contains(listener);
  }

  size_t openRecords() const { return waiting_.size(); }

  std::vector<Request> requests;
  std::vector<std::string> cancels;

 private:
  std::map<std::string, ImageInfo*> waiting_;  // one reference each
};

}  // namespace test
