/*
 * Shows a message bubble and hides it with a timed action. init builds the background and label
 * once; each show refits them to its text and then starts the timer.
 */
#include "ui/widgets/toast.h"

#include "core/entry/scale.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "ui/widgets/widget_images.h"

namespace {

// Out of 255, so about 78 percent opaque.
constexpr uint8_t kOpacity = 200;

}  // namespace

Toast* Toast::create() {
  return engine::createAutoreleased<Toast>();
}

bool Toast::init() {
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  background_ = engine::NineSliceSprite::create(entry::ImageName::IMG_TOASTBG);
  // Without its picture the toast still shows its text.
  if (!background_) background_ = engine::NineSliceSprite::create();
  background_->setOpacity(kOpacity);
  addChild(background_);
  label_ = engine::Label::createWithTTF("", "fonts/RobotoSlab-Light.ttf", entry::scalef(30));
  label_->setOpacity(kOpacity);
  addChild(label_);
  setVisible(false);
  return true;
}

void Toast::show(const std::string& text, float seconds, const engine::Color3& colour) {
  // Drops the wrap width left by an earlier long text, so that the width tested below is that of
  // the unwrapped line.
  label_->setDimensions(engine::Size());
  label_->setString(text);
  label_->setColor(colour);
  const float wrap = entry::scalef(600);
  if (label_->getContentSize().width > wrap) label_->setDimensions(engine::Size(wrap, 0));
  // Read after any wrapping, so the background fits the final lines.
  const engine::Size& text_size = label_->getContentSize();
  entry::ScaledSize margin = entry::scalef(40, 30);
  engine::Size size(text_size.width + margin.width, text_size.height + margin.height);
  background_->setPreferredSize(size);
  setContentSize(size);
  background_->setPosition(size.width / 2, size.height / 2);
  label_->setPosition(size.width / 2, size.height / 2);

  // Cancels the hide still pending from an earlier show. Without this, a toast shown 1.5 seconds
  // into a 2 second one would vanish after half a second.
  stopAllActions();
  setVisible(true);
  runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::Hide::create()));
}
