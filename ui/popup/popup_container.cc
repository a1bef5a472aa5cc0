/*
 * Builds and runs a framed dialog whose frame, buttons and decorations all hang under one content
 * node, while the backdrop sits directly on the popup. Changes to the button row only mark the
 * layout dirty; preShow calls updateContent, which sizes the frame and places the row before the
 * opening animation starts. The optional widgets are created once and afterwards only shown or
 * hidden. Widget clicks arrive in globalClick, which stops at the first taker.
 */
#include "ui/popup/popup_container.h"

#include <algorithm>

#include "core/entry/scale.h"
#include "core/manager/abstract_screen.h"
#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/builders/visible_area.h"
#include "ui/buttons/base_button.h"
#include "ui/buttons/text_button.h"
#include "ui/popup/popup_images.h"

namespace {

namespace img = entry::ImageName;

}  // namespace

bool PopupContainer::init() {
  if (!BasePopup::init()) return false;
  loadPlist(kSheet);
  setHideDelay(0);
  buttonWidth_ = entry::scalef(240);
  buttonGap_ = entry::scalef(25);

  dimmer_ = engine::NineSliceSprite::create();
  setScale9Image(dimmer_, img::IMG_GLOBALBG);
  dimmer_->setPreferredSize(engine::Director::getInstance().getVisibleSize());
  dimmer_->setColor(engine::Color3::black());
  addChild(dimmer_, -1);

  content_ = engine::Node::create();
  content_->setCascadeOpacityEnabled(true);
  addChild(content_);

  frame_ = engine::NineSliceSprite::create();
  setScale9Image(frame_, img::IMG_THONGBAO_BG_POPUP);
  content_->addChild(frame_, -2);
  // The picture's own size serves until the first updateContent, so decorations switched on before
  // the dialog is shown already have a frame to be placed against.
  frameSize_ = frame_->getContentSize();

  setPosition(visibleCentre());
  return true;
}

TextButton* PopupContainer::addButton(const std::string& image, const std::string& text, int code,
                                      int tag) {
  // With a full row the arguments are ignored, so whatever the caller then sets on the result
  // changes the existing last button.
  if (buttons_.size() >= kMaxButtons) return buttons_.back();
  TextButton* button = TextButton::create(text, image, buttonWidth_, entry::scalef(81), kButtonFont,
                                          kButtonColour, entry::scalef(27));
  button->setTag(tag);
  content_->addChild(button);
  addTouch(button, 0);
  button->setOnClick(this, code);
  buttons_.push_back(button);
  layoutDirty_ = true;
  return button;
}

void PopupContainer::clearButton() {
  std::vector<TextButton*> old;
  // The row is emptied first, so getButtons() no longer lists these buttons while they are being
  // detached.
  old.swap(buttons_);
  for (TextButton* button : old) {
    // Routing is dropped while the button is still attached, because leaving the parent may free
    // it.
    removeTouch(button);
    button->removeFromParent();
  }
  layoutDirty_ = true;
}

void PopupContainer::setButtonsLow(bool low) {
  buttonsLow_ = low;
  layoutDirty_ = true;
}

void PopupContainer::setClose(bool on) {
  if (!on) {
    if (close_) close_->setVisible(false);
    return;
  }
  if (!close_) {
    close_ = BaseButton::create(img::IMG_THONG_BAO_DONG, true);
    close_->setPadding(entry::scalef(10));
    close_->setOnClick([this] { hide(); });
    content_->addChild(close_);
    addTouch(close_, 0);
  }
  close_->setVisible(true);
  placeDecorations();
}

void PopupContainer::setLight(bool on) {
  if (on && !light_) {
    light_ = addSprite(nullptr, img::IMG_THONGBAO_BG_LIGHT, engine::Vec2());
    // Anchored at its top centre, the light hangs down from the point placeDecorations gives it.
    light_->setAnchorPoint(engine::Vec2(0.5f, 1));
    content_->addChild(light_, -1);
  }
  if (!light_) return;
  light_->setVisible(on);
  placeDecorations();
}

void PopupContainer::setDot(bool on) {
  if (on && !dot_) {
    dot_ = addSprite(nullptr, img::IMG_THONGBAO_LIGHT, engine::Vec2());
    dot_->setAnchorPoint(engine::Vec2(0.5f, 1));
    content_->addChild(dot_, 10);
  }
  if (!dot_) return;
  dot_->setVisible(on);
  placeDecorations();
}

void PopupContainer::placeDecorations() {
  // The origin is the frame's centre, so half sizes reach its edges. For a 600 by 400 frame at a
  // scale factor of 1, the close button goes to (285, 190) and the light and dot to (0, 192).
  float halfWidth = frameSize_.width / 2;
  float halfHeight = frameSize_.height / 2;
  if (close_) {
    close_->setPosition(halfWidth - entry::scalef(15), halfHeight - entry::scalef(10));
  }
  if (light_) light_->setPosition(0, halfHeight - entry::scalef(8));
  if (dot_) dot_->setPosition(0, halfHeight - entry::scalef(8));
}

void PopupContainer::updateContent() {
  // getPreferSize() is asked only when the layout is dirty, so a dialog whose wanted size changes
  // must call markLayoutDirty() first. The button row below is placed on every call.
  if (layoutDirty_) {
    frameSize_ = getPreferSize();
    frame_->setPreferredSize(frameSize_);
    layoutDirty_ = false;
    placeDecorations();
  }
  if (buttons_.size() == 2) {
    // The lower tag goes left; equal tags keep the order in which they were added.
    std::stable_sort(buttons_.begin(), buttons_.end(),
                     [](TextButton* a, TextButton* b) { return a->getTag() < b->getTag(); });
  }
  // With a width of 240 and a gap of 25 the step is 265, which puts two buttons at x -132.5 and
  // 132.5. A single button has step 0 and lands in the centre.
  float step = buttons_.size() == 2 ? buttonWidth_ + buttonGap_ : 0;
  // For a frame height of 400 at a scale factor of 1, the low row sits at y -180 and the other at
  // -115.
  float y = -frameSize_.height / 2 + entry::scalef(buttonsLow_ ? 20 : 85);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setPosition(step * (static_cast<float>(i) - 0.5f), y);
  }
}

bool PopupContainer::contain(engine::Touch* touch) {
  if (!touch) return false;
  // The frame's bounding box is in its parent's coordinates, hence the conversion into the
  // content's space.
  return frame_->getBoundingBox().containsPoint(content_->convertToNodeSpace(touch->getLocation()));
}

void PopupContainer::preShow() {
  updateContent();
  // Without animateContent_ the whole popup is scaled, backdrop included.
  engine::Node* animated = animateContent_ ? content_ : static_cast<engine::Node*>(this);
  animated->stopAllActions();
  animated->setScale(0.7f);
  animated->runAction(engine::Ease::backOut(engine::ScaleTo::create(showTime_, 1.0f)));
  if (dimmer_->isVisible()) {
    dimmer_->stopAllActions();
    dimmer_->setOpacity(0);
    // The backdrop is a child of the popup, so subtracting the popup's position keeps it centred
    // on the visible area after the popup has been moved.
    dimmer_->setPosition(visibleCentre() - getPosition());
    dimmer_->runAction(engine::FadeTo::create(showTime_, dimmerOpacity_));
  }
}

void PopupContainer::preHide() {
  dimmer_->stopAllActions();
  if (getHideDelay() > 0) {
    dimmer_->runAction(engine::FadeTo::create(getHideDelay(), 0));
  } else {
    dimmer_->setOpacity(0);
  }
}

void PopupContainer::globalClick(ITouchable* source) {
  if (!source) return;
  // The handler or the screen may let go of the dialog.
  engine::Ref<PopupContainer> keep(this);
  if (confirm_) {
    ConfirmHandler handler = confirm_;  // it may replace itself
    if (handler(source->getCode(), source, this)) return;
  }
  if (source->getCode() == kCancelCode) {
    hide();
    return;
  }
  SuperManager* manager = SuperManager::getInstance();
  auto* screen = manager ? manager->getScreen<TouchControl*>() : nullptr;
  // A dialog that is itself the current screen would otherwise call this method again without end.
  if (screen && screen != this) screen->globalClick(source);
}
