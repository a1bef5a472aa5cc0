#pragma once

#include <string>

#include "lobby/tickers/banner_entries.h"
#include "ui/picture/avatar.h"

class Obj;

// The image banner of the home screen's top bar: the built-in picture, then the server's
// advertised pictures once downloaded, changing every 10 s (5 s after the built-in one) with a
// dip of opacity. A tap goes to the current screen's onNotifyClicked with the shown picture's
// action; pictures without an action take no taps. Main thread only.
class FadeImage : public Avatar {
 public:
  static constexpr float kShowSeconds = 10;
  static constexpr float kFirstShowSeconds = 5;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr uint8_t kDimOpacity = 100;

  static FadeImage* create(float width, float height);
  using Avatar::init;
  bool init(float width, float height);

  // The banner loader: the server's "ads" pictures (array of {"url", "action"}) are added and
  // downloaded, unless the banner has them already or restricted mode is on.
  void loadAds(const Obj* ads, bool restricted);
  // loadAds with the manager's server configuration and restricted mode.
  void loadFromServer();

  void next();
  void onEnter() override;
  void onDownloaded(const std::string& key, const std::string& version,
                    const std::string& path) override;

  const tickers::BannerEntries& entries() const { return entries_; }

  const char* kindName() const override { return "FadeImage"; }

 private:
  void click();

  tickers::BannerEntries entries_;
};
