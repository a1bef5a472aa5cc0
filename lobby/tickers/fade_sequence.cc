/*
 * Shows the lines of a TickerLines one at a time in a single label, swapping the text while the
 * node is faded out. Entering the stage schedules the cycle and, if there are no lines yet, seeds
 * one from the account record; loadData replaces the lines with the server's. Leaving the stage
 * writes the first line and the colour back under the same keys.
 */
#include "lobby/tickers/fade_sequence.h"

#include "core/config/language.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/label.h"
#include "lobby/tickers/seconds_of_day.h"
#include "ui/label/marquee_label.h"

namespace {

constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";
constexpr const char* kColourSuffix = "Color";
constexpr float kMarqueeStep = 1.5f;

}  // namespace

FadeSequence* FadeSequence::create(float width, bool countdown) {
  return engine::createAutoreleased<FadeSequence>(width, countdown);
}

bool FadeSequence::init(float width, bool countdown) {
  lines_ = tickers::TickerLines(countdown);
  width_ = width > 0 ? width : 0;
  // The fades run on this node but the text is drawn by the child label, which would stay opaque
  // without the cascade.
  setCascadeOpacityEnabled(true);
  setContentSize(engine::Size(width_, 0));
  label_ = engine::Label::createWithTTF("", kFont, entry::scalef(kFontSize));
  label_->setAnchorPoint(engine::Vec2(0, 0.5f));
  setupMarquee(label_, width_, entry::scalef(kMarqueeStep), nullptr);
  addChild(label_);
  showColour(lines_.colour());
  return true;
}

int FadeSequence::now() const {
  return clock_ ? clock_() : tickers::secondsOfDay();
}

void FadeSequence::showLine(size_t index) {
  std::string text = lines_.textAt(index, now());
  if (!text.empty()) label_->setString(text);
}

void FadeSequence::showColour(uint32_t colour) {
  lines_.setColour(colour);
  // Read back from lines_ because setColour keeps just the low 24 bits: 0xFF37D8E2 becomes
  // 0x37D8E2.
  label_->setColor(engine::Color3::fromRgb(lines_.colour()));
}

void FadeSequence::push(const std::string& text) {
  lines_.push(text);
}

void FadeSequence::start() {
  stopAllActions();
  // A fade stopped halfway would leave the ticker partly transparent.
  setOpacity(255);
  if (!lines_.empty()) showLine(0);
  lines_.start();
}

void FadeSequence::loadData(const Obj* data) {
  if (!lines_.load(data, now())) return;
  showColour(lines_.colour());
  start();
}

void FadeSequence::checkUpdate(float dt) {
  if (lines_.size() < 2) return;
  stopAllActions();
  // The index advances inside the callback, at zero opacity, so a fade stopped before that point
  // skips no line.
  runAction(
      engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                               engine::CallFunc::create([this] { showLine(lines_.advance()); }),
                               engine::FadeIn::create(kFadeSeconds)));
}

void FadeSequence::onEnter() {
  Node::onEnter();
  schedule([this](float dt) { checkUpdate(dt); }, kCycleSeconds, -1, kCycleSeconds, kCycleKey);
  // Lines loaded before entering, or kept from an earlier stay, win over the cached one.
  if (!lines_.empty()) return;
  Packet& account = GameManager::getInstance()->getUserData();
  const std::string key = cacheKey();
  std::string text = account.getString(key);
  uint32_t colour = tickers::kIdleColour;
  if (text.empty()) {
    text = entry::getString(tickers::kNothingCachedText);
  } else {
    colour = static_cast<uint32_t>(account.getInt(key + kColourSuffix, tickers::kIdleColour));
  }
  showColour(colour);
  push(text);
  start();
}

void FadeSequence::onExit() {
  unschedule(kCycleKey);
  if (!lines_.empty()) {
    Packet& account = GameManager::getInstance()->getUserData();
    const std::string key = cacheKey();
    account.add(key, lines_.textAt(0, now()));
    account.add(key + kColourSuffix, static_cast<int>(lines_.colour()));
  }
  Node::onExit();
}
