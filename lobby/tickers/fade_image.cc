#include "lobby/tickers/fade_image.h"

#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/native/native_util.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "lobby/tickers/ticker_images.h"
#include "screens/game/game_screen.h"
#include "ui/builders/image_lookup.h"
#include "ui/picture/image_requester.h"

namespace {

// The banner's image names are local files, frames of the home sheets, or urls still waiting.
bool imageExists(const std::string& name) {
  return isImageFile(name) || isCachedFrame(name);
}

}  // namespace

FadeImage* FadeImage::create(float width, float height) {
  return engine::createAutoreleased<FadeImage>(width, height);
}

bool FadeImage::init(float width, float height) {
  if (!Avatar::init(width, height, std::string(), 0)) return false;
  // A picture that takes no taps is shown as it is, not greyed.
  setEffectDisable(getEffectNormal());
  setCode(-1);
  setOnClick([this] { click(); });
  entries_.reset(NativeUtil::Vexmora() ? entry::ImageName::IMG_HOME_HEADER2_3_1
                                       : entry::ImageName::IMG_HOME_HEADER2_3_0);
  return true;
}

void FadeImage::click() {
  if (getCode() == -1) return;
  if (auto* screen = GameManager::getInstance()->getScreen<GameScreen*>()) {
    screen->onNotifyClicked(getCode());
  }
}

void FadeImage::loadAds(const Obj* ads, bool restricted) {
  if (entries_.size() >= 2 || restricted) return;
  for (const tickers::BannerEntries::Entry& entry : tickers::BannerEntries::parseAds(ads)) {
    if (!entries_.append(entry.image, entry.action)) continue;
    // Straight to the requester: every picture waits at once, where Avatar::download would
    // forget the previous key.
    if (ImageRequester* requester = currentImageRequester()) {
      requester->requestImage(this, entry.image, std::string(), std::string());
    }
  }
}

void FadeImage::loadFromServer() {
  GameManager* manager = GameManager::getInstance();
  loadAds(manager->getServer().at("ads"), manager->isForeign());
}

void FadeImage::onDownloaded(const std::string& key, const std::string& version,
                             const std::string& path) {
  if (!entries_.downloaded(key, path)) return;
  // Only the built-in picture (or nothing) shows: the new picture takes over at once.
  if (entries_.index() <= 0 && isRunning()) {
    stopAllActions();
    setOpacity(255);
    next();
  }
}

void FadeImage::onEnter() {
  Avatar::onEnter();
  setOpacity(255);
  if (entries_.enter()) next();
}

void FadeImage::next() {
  std::optional<size_t> shown = entries_.next(imageExists);
  if (!shown) {
    setCode(-1);
    setEnable(false);
    return;
  }
  const tickers::BannerEntries::Entry& entry = entries_.at(*shown);
  setImage(entry.image);
  setCode(entry.action);
  setEnable(entry.action != -1);
  if (!entries_.isLoaded()) return;
  const float wait = *shown == 0 ? kFirstShowSeconds : kShowSeconds;
  runAction(engine::Sequence::create(
      engine::DelayTime::create(wait), engine::CallFunc::create([this] { setEnable(false); }),
      engine::FadeTo::create(kFadeSeconds, kDimOpacity),
      engine::CallFunc::create([this] { next(); }), engine::FadeIn::create(kFadeSeconds)));
}
