/*
 * Builds a chat bubble from an arrow, a stretchable background and a label, then refits the same
 * parts for each new text. Showing a text measures the label first, because the background size
 * and the final placement both follow from it. The node sits at the seat point, while background
 * and arrow are placed relative to it.
 */
#include "table/bubbles/chat_message.h"

#include "core/entry/scale.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "table/bubbles/bubble_images.h"
#include "table/bubbles/bubble_layout.h"
#include "table/common/nine_slice.h"
#include "ui/builders/image_lookup.h"

using entry::scalef;

namespace {

constexpr uint8_t kTextOpacity = 200;
constexpr int kLabelZOrder = 10;

}  // namespace

ChatMessage* ChatMessage::create() {
  return engine::createAutoreleased<ChatMessage>();
}

bool ChatMessage::init() {
  if (!engine::Node::init()) return false;
  setIgnoreAnchorPointForPosition(true);
  arrow_ = engine::Sprite::create();
  showImage(arrow_, entry::ImageName::IMG_CHAT_ANCHOR);
  addChild(arrow_);
  bubble_ =
      createNineSlice(entry::ImageName::IMG_BG_CHAT, engine::Rect(scalef(9), scalef(9), 1, 1));
  bubble_->setAnchorPoint(engine::Vec2(0, 0));
  addChild(bubble_);
  label_ =
      engine::Label::createWithTTF("", "fonts/RobotoSlab-Regular.ttf", scalef(25), engine::Size(),
                                   engine::TextHAlignment::kCenter, engine::TextVAlignment::kTop);
  label_->setColor(engine::Color3::black());
  label_->setOpacity(kTextOpacity);
  // As a child of the background, the label scales along with it during the pop.
  bubble_->addChild(label_, kLabelZOrder);
  return true;
}

void ChatMessage::show(const std::string& text, int /*seat*/, const engine::Vec2& position) {
  // Drops the wrap width left by an earlier text, so the label measures its natural width again.
  label_->setDimensions(engine::Size());
  label_->setString(text);
  if (label_->getContentSize().width > scalef(bubble::kChatWrapWidth)) {
    // Zero height leaves the height open, so wrapped lines can make the label taller.
    label_->setDimensions(engine::Size(scalef(bubble::kChatWrapWidth), 0));
  }
  const engine::Size size = bubble::chatSize(label_->getContentSize());
  bubble_->setPreferredSize(size);
  label_->setPosition(engine::Vec2(size.width / 2, size.height / 2));

  // A reused bubble may still be popping in; two scale actions would fight over the same value.
  bubble_->stopAllActions();
  bubble_->setScale(kPopScale);
  bubble_->runAction(engine::Ease::backOut(engine::ScaleTo::create(kPopSeconds, 1.0f)));
  // Anchored at the middle of its bottom edge, the background grows upwards from there, and
  // placeChat gives its position for that same point.
  bubble_->setAnchorPoint(engine::Vec2(0.5f, 0));

  const bubble::ChatPlacement placement =
      bubble::placeChat(size, position, engine::Director::getInstance().getVisibleSize());
  bubble_->setPosition(placement.bubble);
  arrow_->setPosition(placement.arrow);
  setPosition(placement.node);
  arrow_->setVisible(placement.arrowVisible);
}
