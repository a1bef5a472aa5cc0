#pragma once

#include <string>

#include "engine/base/object.h"

// What the screens need of a notice of the notification centre: how it shows, its banner type,
// its text, its action and its id in the centre. The centre fills it from the server's notice.
class NotifyItem : public engine::Object {
 public:
  enum Display { kBanner = 0, kToast = 1, kBannerToo = 2, kAds = 3 };

  static NotifyItem* create() {
    auto* item = new NotifyItem();
    item->autorelease();
    return item;
  }

  int display = kBanner;
  int type = 0;
  // The centre's action code (-1 none).
  int action = -1;
  std::string id;
  std::string text;
};
