/*
 * Delivers one reply to one listener; a null listener is skipped, and one that is no
 * engine::Object is called without being held.
 */
#include "ui/picture/resource_listener.h"

#include "engine/base/object.h"

void deliverResource(IResource* listener, const std::string& key, const std::string& version,
                     const std::string& path) {
  if (!listener) return;
  engine::Ref<engine::Object> keep(dynamic_cast<engine::Object*>(listener));
  listener->onDownloaded(key, version, path);
}
