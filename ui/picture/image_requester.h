#pragma once

#include <string>

class IResource;

// Where pictures are asked for: the current screen implements it (the game screen base fetches
// from the cache store, over HTTP or from the game server). A reply reaches the listener's
// onDownloaded with the key it asked for, possibly at once from inside requestImage.
class ImageRequester {
 public:
  virtual ~ImageRequester() = default;

  // `fallback` is the local image to show while nothing better is known (may be empty).
  virtual void requestImage(IResource* listener, const std::string& key, const std::string& version,
                            const std::string& fallback) = 0;
  // The listener no longer waits for `key`: no later reply of that key reaches it, and the
  // requester lets go of it. Nothing when it was not waiting.
  virtual void cancelImage(IResource* listener, const std::string& key) = 0;
};

// The manager's current screen as a requester; null without a manager, without a screen, or
// when the screen asks for no images.
ImageRequester* currentImageRequester();
