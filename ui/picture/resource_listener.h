#pragma once

#include <string>

// Anything waiting for a downloaded resource. Listeners are kept alive while they wait, so an
// implementation is also an engine::Object.
class IResource {
 public:
  virtual ~IResource() = default;
  // `path` is the local file of `key` at `version`; empty when only the version is known.
  virtual void onDownloaded(const std::string& key, const std::string& version,
                            const std::string& path) = 0;
};

// Calls the listener, holding a reference to it for the call (the listener may drop the last
// other reference from inside).
void deliverResource(IResource* listener, const std::string& key, const std::string& version,
                     const std::string& path);
