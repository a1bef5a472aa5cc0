#pragma once

// Told when the message bar shows (true) or has hidden after its last text (false).
class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void onAdsChanged(bool shown) = 0;
};
