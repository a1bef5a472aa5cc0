/*
 * Shows a seat's recent hint lines in a bubble that times its own hiding. Appending only stores
 * the line, extends the deadline and marks the content dirty; the next visit does the layout, so
 * several lines added in one frame cost one rebuild.
 */
#include "table/bubbles/message_queue.h"

#include "core/entry/game_time.h"
#include "core/entry/scale.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "table/bubbles/bubble_images.h"
#include "table/bubbles/bubble_layout.h"
#include "table/common/nine_slice.h"

using entry::scalef;

MessageQueue* MessageQueue::create() {
  return engine::createAutoreleased<MessageQueue>();
}

bool MessageQueue::init() {
  if (!engine::Node::init()) return false;
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  background_ = createNineSlice(entry::ImageName::IMG_HINT_BG,
                                engine::Rect(scalef(17), scalef(13), scalef(14), scalef(21)));
  background_->setAnchorPoint(engine::Vec2(0, 0));
  background_->setPosition(engine::Vec2(0, 0));
  addChild(background_);
  label_ = engine::Label::createWithTTF("", "fonts/RobotoSlab-Light.ttf", scalef(25));
  label_->setColor(engine::Color3::black());
  label_->setAlignment(engine::TextHAlignment::kLeft);
  addChild(label_);
  lines_.setDelay(2.0f);
  maxWidth_ = scalef(240);
  hideTime_ = 0;
  dirty_ = false;
  return true;
}

void MessageQueue::append(const std::string& text) {
  const double now = entry::currentTime();
  // An empty text leaves the deadline alone, so it cannot keep an old hint on screen.
  if (!lines_.append(now, text)) return;
  setVisible(true);
  hideTime_ = now + kShowSeconds;
  dirty_ = true;
}

void MessageQueue::visit(engine::RenderContext& context,
                         const engine::AffineTransform& parentToWorld) {
  // Must come before the base visit, so that the frame draws the new text at its new size.
  updateContent();
  engine::Node::visit(context, parentToWorld);
  // Checked after drawing, with the deadline that the latest append set.
  if (isVisible() && hideTime_ < entry::currentTime()) setVisible(false);
}

void MessageQueue::updateContent() {
  if (!dirty_) return;
  dirty_ = false;
  // Removes the previous wrap first; otherwise the width test below would measure the already
  // wrapped label.
  label_->setDimensions(engine::Size());
  label_->setString(lines_.text());
  if (label_->getContentSize().width > maxWidth_) {
    label_->setDimensions(engine::Size(maxWidth_, 0));
  }
  const engine::Size size = bubble::hintSize(label_->getContentSize());
  background_->setPreferredSize(size);
  // The node takes the background's size, so its centre anchor keeps the bubble centred on its
  // position.
  setContentSize(size);
  label_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
}
