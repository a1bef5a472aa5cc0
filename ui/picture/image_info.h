#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "ui/picture/resource_listener.h"

// One requested image and the listeners waiting for it, in the order they asked, each retained
// once.
class ImageInfo : public engine::Object {
 public:
  static ImageInfo* create(double requestTime = 0);
  bool init(double requestTime);

  // Appends the listener unless it waits already. A listener that is not an engine::Object
  // cannot be kept alive and is refused (false).
  bool push(IResource* listener);
  // Forgets the listener (releasing it); false when it was not waiting.
  bool remove(IResource* listener);
  bool contains(const IResource* listener) const;
  size_t size() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }
  std::vector<IResource*> listeners() const;

  // Calls every listener once, in order. A listener removed by an earlier one's call is not
  // called; one added from inside waits for the next notify.
  void notify(const std::string& key, const std::string& version, const std::string& path);

  // Game-clock seconds at which the image was asked for.
  double requestTime() const { return requestTime_; }

 private:
  struct Waiter {
    engine::Ref<engine::Object> object;
    IResource* listener;
  };
  std::vector<Waiter> listeners_;
  double requestTime_ = 0;
};
