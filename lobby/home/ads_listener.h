#pragma once

// Told when the message bar starts showing a text (true) or hides after its last one (false).
class AdsListener {
 public:
  virtual void onAdsChanged(bool showing) = 0;

 protected:
  ~AdsListener() = default;
};
