/*
 * Keeps the waiting listeners of one image and passes the answer on to them. Listeners are told
 * apart by their IResource pointer, which keeps each in the list at most once. notify does not
 * empty the list: a listener stays until remove is called.
 */
#include "ui/picture/image_info.h"

#include <algorithm>

ImageInfo* ImageInfo::create(double requestTime) {
  return engine::createAutoreleased<ImageInfo>(requestTime);
}

bool ImageInfo::init(double requestTime) {
  requestTime_ = requestTime;
  return true;
}

bool ImageInfo::contains(const IResource* listener) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [listener](const Waiter& w) { return w.listener == listener; });
}

bool ImageInfo::push(IResource* listener) {
  // IResource has no reference count, so the listener is held through its Object side, while the
  // IResource pointer is kept for comparing and calling.
  auto* object = dynamic_cast<engine::Object*>(listener);
  if (!object) return false;
  if (!contains(listener)) listeners_.push_back({engine::Ref<engine::Object>(object), listener});
  return true;
}

bool ImageInfo::remove(IResource* listener) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [listener](const Waiter& w) { return w.listener == listener; });
  if (it == listeners_.end()) return false;
  engine::Ref<engine::Object> keep = it->object;  // released after the list is consistent
  listeners_.erase(it);
  return true;
}

std::vector<IResource*> ImageInfo::listeners() const {
  std::vector<IResource*> out;
  out.reserve(listeners_.size());
  for (const Waiter& w : listeners_) out.push_back(w.listener);
  return out;
}

void ImageInfo::notify(const std::string& key, const std::string& version,
                       const std::string& path) {
  // Callbacks may change listeners_, so the loop runs over a copy, whose references also keep a
  // listener removed midway valid until the end.
  std::vector<Waiter> waiting = listeners_;
  for (const Waiter& w : waiting) {
    if (contains(w.listener)) deliverResource(w.listener, key, version, path);
  }
}
